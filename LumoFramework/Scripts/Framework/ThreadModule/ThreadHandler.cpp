/*
 * Runs a TaskLoop on its own thread until the running flag is cleared. Posting first queues the
 * work and then signals the event, so the woken loop finds it. The loop waits only after a pass
 * that found neither actions nor tasks.
 */
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadHandler.h"

#include "Engine/Core/Guard.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

namespace Lumo
{

void ThreadHandler::AutoResetEvent::Set()
{
    {
        std::lock_guard lock(m_Mutex);
        m_Signalled = true;
    }
    m_Signal.notify_one();
}

void ThreadHandler::AutoResetEvent::Wait()
{
    std::unique_lock lock(m_Mutex);
    // The flag remembers a Set made before the wait began, so a post arriving just after an empty
    // pass is not missed. Several Sets merge into one wake-up, which is enough because a pass
    // takes all pending work.
    m_Signal.wait(lock, [this] { return m_Signalled; });
    m_Signalled = false;
}

ThreadHandler::ThreadHandler(std::string threadName) : m_ThreadName(std::move(threadName))
{
    m_IsRunning.store(true, std::memory_order_release);
    // Started in the body, when the loop and event declared after m_Thread already exist.
    m_Thread = std::thread([this] { Loop(); });
}

ThreadHandler::~ThreadHandler()
{
    Stop();
}

void ThreadHandler::SetIsRunning(bool value)
{
    if (m_IsRunning.exchange(value, std::memory_order_acq_rel) != value)
        m_ResetEvent.Set();
}

void ThreadHandler::PostTask(const std::shared_ptr<IThreadTask>& task)
{
    if (!isRunning())
    {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostTask(task);
    m_ResetEvent.Set();
}

void ThreadHandler::PostAction(const Engine::Action<>& action)
{
    if (!isRunning())
    {
        Log::w("Work Thread Not Start.");
        return;
    }
    m_TaskLoop.PostAction(action);
    m_ResetEvent.Set();
}

void ThreadHandler::Stop()
{
    SetIsRunning(false);
    if (!m_Thread.joinable())
        return;
    // A thread cannot join itself; std::thread::join would throw.
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

void ThreadHandler::Loop()
{
    while (isRunning())
        Engine::InvokeGuarded("work_thread:",
                              [this]
                              {
                                  bool actions = m_TaskLoop.OnceActionLoop();
                                  bool tasks = m_TaskLoop.OnceTaskLoop();
                                  if (!actions && !tasks)
                                      m_ResetEvent.Wait();
                              });
}

} // namespace Lumo
