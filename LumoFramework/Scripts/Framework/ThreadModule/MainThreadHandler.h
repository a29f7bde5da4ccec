#pragma once
// A task loop run once per frame from the frame hub's per-frame list (UnityBehaviour). A pass that throws is written
// to the engine's error log as "main_thread:" and its message. Dispose (or destruction) takes the step off the
// hub; create and dispose it on the main thread.
#include "Engine/Core/Ref.h"
#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadHandler.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/TaskLoop.h"

namespace Lumo
{

class MainThreadHandler : public IThreadHandler
{
public:
    MainThreadHandler();
    ~MainThreadHandler() override;
    MainThreadHandler(const MainThreadHandler&) = delete;
    MainThreadHandler& operator=(const MainThreadHandler&) = delete;

    void PostTask(const std::shared_ptr<IThreadTask>& task) override;
    void PostAction(const Engine::Action<>& action) override;
    void Stop() override {}
    void Dispose();

private:
    void OnUpdate();
    void Detach();

    TaskLoop m_TaskLoop;
    Engine::Ref<UnityBehaviour> m_Hub;
};

} // namespace Lumo
