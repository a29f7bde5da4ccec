#include "Engine/Tasks/ThreadPool.h"

#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/TaskScheduler.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine
{

namespace
{

thread_local bool t_IsWorker = false;

class Pool
{
public:
    ~Pool()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Ready.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }

    void Enqueue(ThreadPool::Job job)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Workers.empty())
                Start();
            m_Queue.push_back(job);
        }
        m_Ready.notify_one();
    }

    std::vector<ThreadPool::Job> TakePending()
    {
        std::lock_guard lock(m_Mutex);
        std::vector<ThreadPool::Job> jobs(m_Queue.begin(), m_Queue.end());
        m_Queue.clear();
        return jobs;
    }

    static std::size_t Size()
    {
        unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<std::size_t>(cores / 2, 2, 4);
    }

private:
    // Called with the lock held.
    void Start()
    {
        for (std::size_t i = 0; i < Size(); ++i)
            m_Workers.emplace_back([this] { Run(); });
    }

    void Run()
    {
        t_IsWorker = true;
        for (;;)
        {
            ThreadPool::Job job;
            {
                std::unique_lock lock(m_Mutex);
                m_Ready.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                if (m_Stop)
                    return;
                job = m_Queue.front();
                m_Queue.pop_front();
            }
            job.handle.resume();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<ThreadPool::Job> m_Queue;
    std::vector<std::thread> m_Workers;
    bool m_Stop = false;
};

Pool& ThePool()
{
    static Pool pool;
    return pool;
}

} // namespace

void ThreadPool::Enqueue(Job job)
{
    if (MainThreadDispatcher::IsMainThread())
        TaskScheduler::Install(); // the frame comes back through the Tasks phase
    ThePool().Enqueue(job);
}

bool ThreadPool::IsWorkerThread()
{
    return t_IsWorker;
}

std::size_t ThreadPool::workerCount()
{
    return Pool::Size();
}

std::vector<ThreadPool::Job> ThreadPool::TakePending()
{
    return ThePool().TakePending();
}

} // namespace Engine
