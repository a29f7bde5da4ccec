#pragma once
// The main-thread queue on "[App]/ThreadMgr": any thread posts an action with RunOnUnityThread; the main thread
// runs the posted actions once per frame (in the engine's Update), in posting order, outside the queue's lock.
//
// Decisions:
// - Each action runs in its own guard: an exception is logged by the engine's guard and the rest of that frame's
//   batch still runs, so no posted work is lost.
// - Actions posted while a batch runs (also by the actions themselves) wait for the next frame.
// - m_Empty is an atomic hint read without the lock; a post racing with the check is taken at the next frame.
// - The queue must exist before another thread posts: the application manager creates it on the main thread in
//   its first start-up step (creating a component is a main-thread operation).
#include "Engine/Events/Delegate.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Lumo
{

class ThreadMgr : public TMonoSingleton<ThreadMgr>
{
public:
    static constexpr TMonoSingletonName singletonName{"[App]/ThreadMgr"};

    void Init();
    // Any thread.
    void RunOnUnityThread(const Engine::Action<>& action);
    // Any thread. Runs the action on a worker of the engine's thread pool; its exception is logged there.
    void RunOnWorkThread(const Engine::Action<>& action);

    void Update() override;

private:
    std::mutex m_Lock;
    std::vector<Engine::Action<>> m_Actions;
    std::vector<Engine::Action<>> m_RunTemp;
    std::atomic<bool> m_Empty{true};
};

} // namespace Lumo
