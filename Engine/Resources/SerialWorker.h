#pragma once
// One background thread that runs posted jobs in posting order; started on the first Post, stopped and joined on
// destruction (jobs still queued then are dropped). The resource and bundle readers each keep one, so file reads
// keep their request order without occupying the task pool.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine
{

class SerialWorker
{
public:
    SerialWorker() = default;
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    ~SerialWorker()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    void Post(std::function<void()> job)
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Thread.joinable())
            m_Thread = std::thread([this] { Run(); });
        m_Queue.push_back(std::move(job));
        m_Wake.notify_one();
    }

private:
    void Run()
    {
        for (;;)
        {
            std::function<void()> job;
            {
                std::unique_lock lock(m_Mutex);
                m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                if (m_Stop)
                    return;
                job = std::move(m_Queue.front());
                m_Queue.pop_front();
            }
            job();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<std::function<void()>> m_Queue;
    std::thread m_Thread;
    bool m_Stop = false;
};

} // namespace Engine
