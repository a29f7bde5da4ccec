/*
 * Sends coroutines and plain jobs to real worker threads and checks on which thread, and in which
 * frame, the rest of each one runs. Work reaches the pool through SwitchToThreadPool or
 * ThreadPool::Post, while anything bound for the main thread waits in a queue until a test steps a
 * frame. The tests therefore wait in real time until the other thread has got far enough, and only
 * then step, which makes the expected frame numbers exact. Values written on one thread while
 * another may read them are atomic; the plain ones are touched on the main thread.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tasks/ThreadPool.h"
#include "TaskFixture.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Engine;

namespace
{

struct ThreadReport
{
    std::atomic<bool> ranOnWorker{false};
    std::atomic<bool> leftWorker{false};
    // Taken where the report is built, so a report has to be created on the main thread. The two
    // fields below need no atomics: they are written after the switch back, on the thread that
    // reads them.
    std::thread::id mainThread = std::this_thread::get_id();
    bool backOnMain = false;
    int frameBack = -1;
};

Task<> HopThreads(ThreadReport& report)
{
    co_await Tasks::SwitchToThreadPool();
    report.ranOnWorker = ThreadPool::IsWorkerThread() && std::this_thread::get_id() != report.mainThread;
    // Set after ranOnWorker, so a reader that sees this flag also sees the result stored before
    // it.
    report.leftWorker = true;
    co_await Tasks::SwitchToMainThread();
    report.backOnMain = std::this_thread::get_id() == report.mainThread;
    report.frameBack = Time::frameCount();
}

// Holds the worker until the main thread has started awaiting, so the task surely ends on the worker.
Task<int> ComputeOnWorker(int value, const std::atomic<bool>& release)
{
    co_await Tasks::SwitchToThreadPool();
    while (!release)
        std::this_thread::yield();
    co_return value * 2;
}

Task<> AwaitWorkerResult(FrameTrace& trace, std::thread::id mainThread, const std::atomic<bool>& release)
{
    // The child is still held when this is reached, so the await suspends instead of finding a
    // finished task. 21 * 2 gives the 42 in the trace.
    int value = co_await ComputeOnWorker(21, release);
    trace.Mark(std::this_thread::get_id() == mainThread ? "main " + std::to_string(value) : "worker");
}

Task<int> DoubleOnWorker(int value)
{
    co_await Tasks::SwitchToThreadPool();
    co_return value * 2;
}

// Starts all the children before awaiting them together, so they can run side by side. The sum of
// 2 * i for i below count is count * (count - 1).
Task<int> SumOnWorkers(int count)
{
    std::vector<Task<int>> tasks;
    for (int i = 0; i < count; ++i)
        tasks.push_back(DoubleOnWorker(i));
    std::vector<int> values = co_await Tasks::WhenAll(std::move(tasks));
    int sum = 0;
    for (int v : values)
        sum += v;
    co_return sum;
}

// Waits (really) until `done` holds, so a test can step frames only once the other thread got where it should.
template <class F>
bool Eventually(F done)
{
    // Gives up after 5000 sleeps of at least 1 ms each, so a lost wakeup fails the test instead of
    // hanging it. The last call of `done` counts a condition met during the final sleep; `done`
    // must therefore bear being called again after it was true.
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

} // namespace

TEST_F(TaskTest, SwitchToThreadPoolAndBackToTheMainThreadAtTheNextFrame)
{
    ThreadReport report;
    Task<> task = HopThreads(report);
    // The flag alone is not enough: it goes up before the coroutine has queued itself for the main
    // thread, and a step taken in that gap would find nothing to resume.
    ASSERT_TRUE(Eventually([&] { return report.leftWorker.load() && TaskScheduler::waitingCount() == 1; }));
    EXPECT_TRUE(report.ranOnWorker);
    // However long the wait took, no frame was stepped, so the part after the second switch has
    // not run.
    EXPECT_EQ(report.frameBack, -1);
    Steps(1);
    EXPECT_TRUE(report.backOnMain);
    EXPECT_EQ(report.frameBack, 1);
    EXPECT_EQ(task.status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, AwaiterOfATaskThatEndsOnAWorkerResumesOnTheMainThread)
{
    std::atomic<bool> release{false};
    AwaitWorkerResult(trace, std::this_thread::get_id(), release).Forget();
    // Released only after the awaiter has suspended on the child, which leaves the worker as the
    // thread that completes it.
    release = true;
    // The worker queues the awaiter rather than resuming it in place, so one waiting entry shows
    // that the child has ended.
    ASSERT_TRUE(Eventually([] { return TaskScheduler::waitingCount() == 1; }));
    Steps(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"main 42@1"}));
}

// Nothing holds the workers here, so children may end before, during or after the moment they are
// awaited. Twenty rounds of 64 tasks give those orders many chances to occur.
TEST_F(TaskTest, ManyTasksEndingOnWorkersWhileAwaitedFromTheMainThread)
{
    for (int round = 0; round < 20; ++round)
    {
        Task<int> sum = SumOnWorkers(64);
        // Frames have to be stepped while waiting, since the sum can resume only in one. The bound
        // turns a lost continuation into a failed assertion.
        for (int frame = 0; frame < 5000 && !sum.IsCompleted(); ++frame)
        {
            Steps(1);
            std::this_thread::yield();
        }
        ASSERT_TRUE(sum.IsCompleted()) << "round " << round;
        // 2 * (0 + 1 + ... + 63) = 64 * 63 = 4032.
        EXPECT_EQ(sum.GetResult(), 64 * 63);
    }
}

TEST_F(TaskTest, PostsFromFourThreadsRunInOrderPerThreadAtTheNextFrame)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads); // main thread only
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t, &seen]
            {
                // Both indices are captured by value, as the action runs long after this loop has
                // moved on. Only the action touches `seen`, which is why the posting threads need
                // no lock.
                for (int i = 0; i < kPerThread; ++i)
                    MainThreadDispatcher::Post([t, i, &seen] { seen[t].push_back(i); });
            });
    for (std::thread& thread : threads)
        thread.join();
    TaskScheduler::Install();
    // All 800 actions are queued by now, yet every list is empty because no frame has run.
    EXPECT_EQ(seen, std::vector<std::vector<int>>(kThreads));
    Steps(1);
    // Order is promised within one thread only; posts of different threads may interleave, so each
    // list is checked by itself.
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(TaskTest, PostedActionThatThrowsIsLoggedAndTheRestRun)
{
    Debug::Capture capture;
    std::vector<int> ran;
    MainThreadDispatcher::Post([&] { ran.push_back(1); });
    MainThreadDispatcher::Post([] { throw std::runtime_error("post failed"); });
    MainThreadDispatcher::Post(
        [&]
        {
            ran.push_back(3);
            MainThreadDispatcher::Post([&] { ran.push_back(4); }); // next frame
        });
    Steps(1);
    // The action after the throwing one has run, but the one posted from inside the queue has not:
    // it waits for the next step.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "post failed"));
    Steps(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(TaskTest, WorldResetDropsPendingPosts)
{
    bool ran = false;
    MainThreadDispatcher::Post([&] { ran = true; });
    World::Reset();
    Steps(1);
    EXPECT_FALSE(ran);
}

namespace
{

// Holds every pool worker in a job of its own while it lives, so work posted meanwhile waits in the queue. The
// destructor releases the workers and waits until each has left its job.
class WorkerBlock
{
public:
    // A held job keeps its worker busy, so as many started jobs as there are workers means that
    // none is free. The constructor returns only then.
    WorkerBlock()
    {
        for (std::size_t i = 0; i < m_Workers; ++i)
            ThreadPool::Post(
                [this]
                {
                    m_Started.fetch_add(1);
                    while (!m_Release)
                        std::this_thread::yield();
                    m_Finished.fetch_add(1);
                });
        while (m_Started.load() < m_Workers)
            std::this_thread::yield();
    }
    // The jobs use `this`, so the object has to stay until each has counted itself finished, which
    // is its last access. Waiting before setting the flag would never end.
    ~WorkerBlock()
    {
        m_Release = true;
        while (m_Finished.load() < m_Workers)
            std::this_thread::yield();
    }
    WorkerBlock(const WorkerBlock&) = delete;
    WorkerBlock& operator=(const WorkerBlock&) = delete;

private:
    const std::size_t m_Workers = ThreadPool::workerCount();
    std::atomic<std::size_t> m_Started{0};
    std::atomic<std::size_t> m_Finished{0};
    std::atomic<bool> m_Release{false};
};

} // namespace

TEST_F(TaskTest, PlainJobsFromSeveralThreadsRunOnWorkersOnceEachAndAThrowIsLogged)
{
    Debug::Capture capture;
    constexpr int kThreads = 3;
    constexpr int kPerThread = 200;
    std::atomic<int> ran{0};
    std::atomic<int> offWorker{0};
    // Posted ahead of the 600 counted jobs, so an exception that took its worker down or stopped
    // the queue would show in the count.
    ThreadPool::Post([] { throw std::runtime_error("job failed"); });
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back(
            [&]
            {
                for (int i = 0; i < kPerThread; ++i)
                    ThreadPool::Post(
                        [&]
                        {
                            if (!ThreadPool::IsWorkerThread())
                                offWorker.fetch_add(1);
                            ran.fetch_add(1);
                        });
            });
    for (std::thread& poster : posters)
        poster.join();
    ASSERT_TRUE(Eventually([&] { return ran.load() == kThreads * kPerThread; }));
    EXPECT_EQ(offWorker.load(), 0);
    // Polled as well, because the 600 jobs can finish on other workers before this exception has
    // been logged.
    EXPECT_TRUE(Eventually([&] { return capture.Contains(LogType::Exception, "job failed"); }));
}

TEST_F(TaskTest, WorldResetDropsQueuedPlainJobs)
{
    std::atomic<bool> lateRan{false};
    {
        // With every worker held, the job below is still queued when the reset comes. Leaving the
        // scope frees the workers, which would then run it had it not been dropped.
        WorkerBlock busy;
        ThreadPool::Post([&] { lateRan = true; });
        World::Reset();
    }
    // Once every worker has taken a fresh job, whatever was queued before has run or was dropped.
    WorkerBlock fence;
    EXPECT_FALSE(lateRan);
}
