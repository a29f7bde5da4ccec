/*
 * Runs suspended frames and plain jobs on a few worker threads fed from one mutex-guarded queue.
 * Enqueue and Post both wrap their input as Work; the first push starts the workers, and each
 * worker takes one item at a time and runs it outside the lock. During a reset the scheduler calls
 * TakePending to empty the queue and receive the frames to destroy.
 */
#include "Engine/Tasks/ThreadPool.h"

#include "Engine/Core/Guard.h"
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

// One queued piece of work: a suspended frame, or a plain job when `action` is set.
struct Work
{
    ThreadPool::Job frame;
    std::function<void()> action;
};

class Pool
{
public:
    ~Pool()
    {
        {
            std::lock_guard lock(m_Mutex);
            // Set under the mutex: otherwise a worker between its test and its sleep could miss
            // the wake-up, and join would hang.
            m_Stop = true;
        }
        m_Ready.notify_all();
        for (std::thread& worker : m_Workers)
            worker.join();
    }

    void Enqueue(Work work)
    {
        {
            std::lock_guard lock(m_Mutex);
            if (m_Workers.empty())
                Start();
            m_Queue.push_back(std::move(work));
        }
        m_Ready.notify_one();
    }

    std::vector<ThreadPool::Job> TakePending()
    {
        std::deque<Work> queued;
        {
            std::lock_guard lock(m_Mutex);
            queued.swap(m_Queue);
        }
        std::vector<ThreadPool::Job> frames;
        for (const Work& work : queued)
            if (!work.action)
                frames.push_back(work.frame);
        return frames; // the dropped jobs die here, outside the lock
    }

    static std::size_t Size()
    {
        unsigned cores = std::thread::hardware_concurrency();
        // The count of cores may be reported as 0, which the lower bound turns into 2. Six cores
        // give 3 workers, sixteen give 4.
        return std::clamp<std::size_t>(cores / 2, 2, 4);
    }

private:
    // Called with the lock held.
    void Start()
    {
        // New workers block on the mutex until Enqueue has pushed its item and released it.
        for (std::size_t i = 0; i < Size(); ++i)
            m_Workers.emplace_back([this] { Run(); });
    }

    void Run()
    {
        t_IsWorker = true;
        for (;;)
        {
            // Declared inside the loop so that a finished job and its captures are destroyed
            // before the worker waits again.
            Work work;
            {
                std::unique_lock lock(m_Mutex);
                m_Ready.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
                // Tested before the queue is touched, so work left at shutdown is not started.
                if (m_Stop)
                    return;
                work = std::move(m_Queue.front());
                // Removed under the lock, so an item goes either to a worker or to TakePending,
                // never to both.
                m_Queue.pop_front();
            }
            if (work.action)
                InvokeGuarded(work.action);
            else
                work.frame.handle.resume();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ready;
    std::deque<Work> m_Queue;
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
    ThePool().Enqueue({job, nullptr});
}

void ThreadPool::Post(std::function<void()> action)
{
    // An empty action must not be queued: Run would take it for a frame and resume a null handle.
    if (!action)
        return;
    if (MainThreadDispatcher::IsMainThread())
        TaskScheduler::Install(); // its World reset drops the jobs still queued
    ThePool().Enqueue({{}, std::move(action)});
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
