/*
 * Delivers delayed work in two ways: Post queues it for a background thread ordered by due time,
 * and PostToMain waits in a coroutine and then goes through the main-thread dispatcher. Both share
 * one Worker, whose generation counter tells the worlds apart. A World reset clears the queue and
 * raises the counter, which makes older main-thread answers skip themselves.
 */
#include "Sdk/Analytics/ServiceThread.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Tasks.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Sdk::Analytics
{

namespace
{

using Clock = std::chrono::steady_clock;

struct Item
{
    std::uint64_t generation = 0;
    std::function<void()> work;
};

class Worker
{
public:
    // The flag is set under the lock, so Run cannot miss it between testing it and starting to
    // wait. Work still queued is dropped, but an item already running is waited for.
    ~Worker()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

    void Post(Clock::time_point due, std::function<void()> work)
    {
        {
            std::lock_guard lock(m_Mutex);
            // A multimap keeps items with the same due time in the order they were posted.
            m_Queue.emplace(due, Item{m_Generation.load(), std::move(work)});
            // Tested and started under the lock, so two threads posting at once cannot start two
            // workers. The new thread waits in Run until this lock is released.
            if (!m_Thread.joinable())
                m_Thread = std::thread([this] { Run(); });
        }
        m_Wake.notify_all();
    }

    // An item that Run has already taken out of the queue is not recalled. No wake-up is needed: a
    // worker waiting for a cleared item wakes at the old due time, finds the queue empty and waits
    // again.
    void Reset()
    {
        std::lock_guard lock(m_Mutex);
        ++m_Generation;
        m_Queue.clear();
    }

    std::uint64_t Generation() const { return m_Generation.load(); }

private:
    void Run()
    {
        std::unique_lock lock(m_Mutex);
        while (!m_Stopping)
        {
            if (m_Queue.empty())
            {
                m_Wake.wait(lock);
                continue;
            }
            auto first = m_Queue.begin();
            const Clock::time_point due = first->first; // a copy: a reset may clear the queue while this waits
            if (Clock::now() < due)
            {
                // Ends early when something is posted; the loop then looks at the front again, so
                // a new item due in 10 ms overtakes one due in 50 ms.
                m_Wake.wait_until(lock, due);
                continue;
            }
            Item item = std::move(first->second);
            m_Queue.erase(first);
            // Run without the lock, so the work can call Post itself without deadlocking.
            lock.unlock();
            try
            {
                // An exception leaving the thread function would end the process, so standard
                // exceptions are logged and the loop goes on.
                item.work();
            }
            catch (const std::exception& e)
            {
                Engine::Debug::LogError(std::string("[Analytics] service thread: ") + e.what());
            }
            item.work = nullptr; // captured state is released off the lock
            lock.lock();
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::multimap<Clock::time_point, Item> m_Queue;
    std::atomic<std::uint64_t> m_Generation{0};
    bool m_Stopping = false;
    std::thread m_Thread;
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

// World's reset list is main-thread state; the stand-ins are first called on the main thread.
void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { Engine::World::RegisterReset("Sdk.Analytics.ServiceThread", [] { TheWorker().Reset(); }); });
}

// The parameters are taken by value because the coroutine outlives its caller's arguments.
Engine::Task<> AnswerLater(float seconds, std::uint64_t generation, std::function<void()> work)
{
    co_await Engine::Tasks::Delay(seconds, Engine::DelayType::Unscaled);
    // Delivered as a posted action, as an SDK's main-thread continuation is: what the answer posts in turn runs a
    // frame later.
    Engine::MainThreadDispatcher::Post(
        [generation, work = std::move(work)]
        {
            if (generation == TheWorker().Generation())
                work();
        });
}

} // namespace

void ServiceThread::Post(std::chrono::milliseconds delay, std::function<void()> work)
{
    EnsureResetRegistered();
    TheWorker().Post(Clock::now() + delay, std::move(work));
}

void ServiceThread::PostToMain(std::chrono::milliseconds delay, std::function<void()> work)
{
    EnsureResetRegistered();
    // The generation is read now and compared on delivery. The delay becomes seconds, so 50 ms is
    // passed as 0.05.
    AnswerLater(static_cast<float>(delay.count()) / 1000.0f, TheWorker().Generation(), std::move(work)).Forget();
}

std::uint64_t ServiceThread::Generation()
{
    return TheWorker().Generation();
}

} // namespace Sdk::Analytics
