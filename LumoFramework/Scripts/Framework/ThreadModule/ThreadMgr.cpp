#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"

#include "Engine/Core/Guard.h"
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
    std::lock_guard lock(m_Lock);
    m_Actions.push_back(action);
    m_Empty.store(false, std::memory_order_release);
}

void ThreadMgr::RunOnWorkThread(const Engine::Action<>& action)
{
    Engine::ThreadPool::Post(action);
}

void ThreadMgr::Update()
{
    if (m_Empty.load(std::memory_order_acquire))
        return;
    {
        std::lock_guard lock(m_Lock);
        m_RunTemp.clear();
        m_RunTemp.swap(m_Actions);
        m_Empty.store(true, std::memory_order_release);
    }
    for (const Engine::Action<>& action : m_RunTemp)
        Engine::InvokeGuarded(action);
    m_RunTemp.clear();
}

} // namespace Lumo
