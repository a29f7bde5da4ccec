#pragma once
// A dedicated worker thread running a task loop; it sleeps on an auto-reset event until work is posted.
//
// Decisions:
// - The running flag is set before the thread starts, so the loop cannot miss it.
// - Threads cannot be aborted here: Stop() clears the flag, wakes the loop and joins the thread, which ends after its
//   current pass (from the worker itself it detaches instead). The destructor stops a running handler.
// - An exception from a pass is written to the engine's error log as "work_thread:" and its message; the loop goes on.
#include "LumoFramework/Scripts/Framework/ThreadModule/IThreadHandler.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/TaskLoop.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Lumo
{

class ThreadHandler : public IThreadHandler
{
public:
    explicit ThreadHandler(std::string threadName);
    ~ThreadHandler() override;
    ThreadHandler(const ThreadHandler&) = delete;
    ThreadHandler& operator=(const ThreadHandler&) = delete;

    bool isRunning() const { return m_IsRunning.load(std::memory_order_acquire); }
    // A change wakes the loop so it sees the new value.
    void SetIsRunning(bool value);

    void PostTask(const std::shared_ptr<IThreadTask>& task) override;
    void PostAction(const Engine::Action<>& action) override;
    void Stop() override;

private:
    class AutoResetEvent
    {
    public:
        void Set();
        void Wait();

    private:
        std::mutex m_Mutex;
        std::condition_variable m_Signal;
        bool m_Signalled = false;
    };

    void Loop();

    std::thread m_Thread;
    std::string m_ThreadName;
    TaskLoop m_TaskLoop;
    std::atomic<bool> m_IsRunning{false};
    AutoResetEvent m_ResetEvent;
};

} // namespace Lumo
