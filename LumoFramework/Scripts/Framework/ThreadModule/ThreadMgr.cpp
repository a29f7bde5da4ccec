/*
 * Forwards actions to the engine's main-thread queue or its thread pool and holds no queue or
 * state of its own.
 */
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/Tasks/ThreadPool.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace Lumo
{

void ThreadMgr::Init()
{
    Log::Log_FrameWork("[ThreadMgr] init");
}

void ThreadMgr::RunOnUnityThread(const Engine::Action<>& action)
{
    if (!action)
        return;
    Engine::MainThreadDispatcher::Post(
        [action]
        {
            // Tested when the action runs, not when it is posted, since the target may be
            // destroyed in between.
            if (action.targetAlive())
                action();
        });
}

void ThreadMgr::RunOnWorkThread(const Engine::Action<>& action)
{
    Engine::ThreadPool::Post(action);
}

void ThreadMgr::OnSingletonInit()
{
    // Posts from service threads only run once the Tasks phase is installed.
    Engine::TaskScheduler::Install();
}

} // namespace Lumo
