#pragma once
// The main-thread queue on "[App]/ThreadMgr": any thread posts an action with RunOnUnityThread; the main thread
// runs it in the next frame, in posting order, outside any lock.
//
// One route to the main thread: RunOnUnityThread forwards to Engine::MainThreadDispatcher, the engine's only
// main-thread queue (which also carries SwitchToMainThread and tasks completed on workers). Posted actions run in
// the Tasks phase of the frame (phase 7 of Engine::Player::Step: after Update and the routines, after the awaiters
// due this frame, before the tweens and LateUpdate), each in the engine's guard (Engine/Core/Guard.h).
//
// Decisions:
// - Each action runs in its own guard: an exception is logged and the rest of that frame's batch still runs, so no
//   posted work is lost. A null action, or one bound to a destroyed object, is skipped.
// - Actions posted while a batch runs (also by the actions themselves) wait for the next frame.
// - A service thread reaches the queue through S(), and a component singleton is created on the main thread only:
//   the application manager creates ThreadMgr in its first start-up step, which also installs the Tasks phase.
//   Before that, S() on another thread logs an error and returns nullptr.
#include "Engine/Events/Delegate.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"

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

    void OnSingletonInit() override;
};

} // namespace Lumo
