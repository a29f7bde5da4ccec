/*
 * Drives a private TaskLoop from the frame hub's update list: the constructor subscribes OnUpdate,
 * and posted work waits in the loop until that step runs.
 */
#include "LumoFramework/Scripts/Framework/ThreadModule/MainThreadHandler.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"

namespace Lumo
{

MainThreadHandler::MainThreadHandler() : m_Hub(UnityBehaviour::S())
{
    if (m_Hub)
        m_Hub->AddUpdateListener(Engine::Action<>::Bind(this, &MainThreadHandler::OnUpdate));
}

MainThreadHandler::~MainThreadHandler()
{
    Detach();
}

void MainThreadHandler::PostTask(const std::shared_ptr<IThreadTask>& task)
{
    m_TaskLoop.PostTask(task);
}

void MainThreadHandler::PostAction(const Engine::Action<>& action)
{
    m_TaskLoop.PostAction(action);
}

void MainThreadHandler::Dispose()
{
    Engine::Debug::LogError("unity main thread dispose");
    Detach();
}

void MainThreadHandler::OnUpdate()
{
    Engine::InvokeGuarded("main_thread:",
                          [this]
                          {
                              // Actions go first, so a task posted by an action already runs in
                              // this frame.
                              m_TaskLoop.OnceActionLoop();
                              m_TaskLoop.OnceTaskLoop();
                          });
}

void MainThreadHandler::Detach()
{
    // A fresh Bind compares equal to the one added in the constructor, so it removes that
    // listener. Clearing the Ref makes a second call harmless.
    if (m_Hub)
        m_Hub->RemoveUpdateListener(Engine::Action<>::Bind(this, &MainThreadHandler::OnUpdate));
    m_Hub.Reset();
}

} // namespace Lumo
