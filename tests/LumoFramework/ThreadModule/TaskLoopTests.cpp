/*
 * Covers the pass rules of TaskLoop first, then the two handlers that take posted work on a worker
 * thread and on the main thread. A plain TaskLoop is driven by hand, one pass per call, which
 * makes the order of work exact. A ThreadHandler runs by itself, so those tests wait on futures
 * with a time limit, and a MainThreadHandler advances with the frames. SquareTask joins both: it
 * is posted to the worker and sends its result back to the main thread's handler.
 */
#include "Engine/Core/Debug.h"
#include "LumoFramework/Framework/FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/CalculateResultTask.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/MainThreadHandler.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/TaskLoop.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadHandler.h"

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using Lumo::TaskLoop;

namespace
{

// The answer of Execute decides the task's fate: true takes it out of the loop, false keeps it for
// the next pass.
class CountingTask : public Lumo::AbstractTask
{
public:
    explicit CountingTask(bool finishes) : m_Finishes(finishes) {}
    bool Execute() override
    {
        ++runs;
        return m_Finishes;
    }
    int runs = 0;

private:
    bool m_Finishes;
};

// Computes on a worker and hands its result back to the main thread.
class SquareTask : public Lumo::CalculateResultTask
{
public:
    SquareTask(Lumo::IThreadHandler* source, int value) : CalculateResultTask(source), m_Value(value) {}
    bool Execute() override
    {
        m_Result = m_Value * m_Value;
        computedOn = std::this_thread::get_id();
        // The result and the thread id are stored first, because the main thread may process the
        // task as soon as it is sent.
        SendResult();
        return true;
    }
    void ProcessResult() override
    {
        delivered = m_Result;
        deliveredOn = std::this_thread::get_id();
    }
    // Zero means "not delivered yet", so the tested value must have a non-zero square.
    std::atomic<int> delivered{0};
    std::thread::id computedOn, deliveredOn;

private:
    int m_Value;
    int m_Result = 0;
};

class TaskLoopTest : public FrameworkTest
{
};

TEST_F(TaskLoopTest, UnfinishedTaskStaysAndFinishedTaskLeaves)
{
    TaskLoop loop;
    // A pass over an empty loop reports false.
    EXPECT_FALSE(loop.OnceLoop());
    auto again = std::make_shared<CountingTask>(false);
    auto done = std::make_shared<CountingTask>(true);
    loop.PostTask(again);
    loop.PostTask(done);
    EXPECT_TRUE(loop.OnceTaskLoop());
    EXPECT_EQ(again->runs, 1);
    EXPECT_EQ(done->runs, 1);
    // Still true, since the unfinished task gave the second pass something to run.
    EXPECT_TRUE(loop.OnceTaskLoop());
    EXPECT_EQ(again->runs, 2);
    EXPECT_EQ(done->runs, 1);
}

TEST_F(TaskLoopTest, ActionsRunOncePerPostAndWorkPostedDuringAPassWaits)
{
    TaskLoop loop;
    std::vector<int> ran;
    loop.PostAction(Engine::Action<>(
        [&]
        {
            ran.push_back(1);
            // Posted while a pass is running, this goes to the next one. If it joined the current
            // pass, an action that keeps posting itself would never let the pass end.
            loop.PostAction(Engine::Action<>([&] { ran.push_back(2); }));
        }));
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(loop.OnceActionLoop());
}

TEST_F(TaskLoopTest, ThrowingPassNeverRepeatsFinishedWork)
{
    TaskLoop loop;
    std::vector<int> ran;
    loop.PostAction(Engine::Action<>([&] { ran.push_back(1); }));
    loop.PostAction(Engine::Action<>([] { throw std::runtime_error("action failed"); }));
    loop.PostAction(Engine::Action<>([&] { ran.push_back(3); }));
    // The exception leaves the pass after the first action has run. That action and the throwing
    // one are gone, and the third waits for the next pass, which gives {1, 3} and not {1, 1, 3}.
    EXPECT_THROW(loop.OnceActionLoop(), std::runtime_error);
    EXPECT_TRUE(loop.OnceActionLoop());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));

    class Throwing : public Lumo::AbstractTask
    {
    public:
        bool Execute() override { throw std::runtime_error("task failed"); }
    };
    auto done = std::make_shared<CountingTask>(true);
    loop.PostTask(done);
    loop.PostTask(std::make_shared<Throwing>());
    EXPECT_THROW(loop.OnceTaskLoop(), std::runtime_error);
    // Unlike a throwing action, a throwing task has not finished and stays, so it throws again.
    // The finished task before it has left and keeps its single run.
    EXPECT_THROW(loop.OnceTaskLoop(), std::runtime_error);
    EXPECT_EQ(done->runs, 1);
}

TEST_F(TaskLoopTest, WorkerThreadRunsPostsAndRefusesThemOnceStopped)
{
    Engine::Debug::Capture capture;
    Lumo::ThreadHandler worker("calc");
    std::promise<std::thread::id> where;
    worker.PostAction(Engine::Action<>([&] { where.set_value(std::this_thread::get_id()); }));
    std::future<std::thread::id> result = where.get_future();
    // The limit turns a worker that never runs the action into a failure instead of a hang.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(result.get(), std::this_thread::get_id());

    worker.PostAction(Engine::Action<>([] { throw std::runtime_error("boom"); }));
    std::promise<void> after;
    // Runs only if the worker's thread survived the exception. It was posted later, so the error
    // has been logged by the time it is done.
    worker.PostAction(Engine::Action<>([&] { after.set_value(); }));
    ASSERT_EQ(after.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "work_thread:boom"));

    worker.Stop();
    EXPECT_FALSE(worker.isRunning());
    bool ranAfterStop = false;
    // After Stop a post is dropped with a warning; it is not kept for later.
    worker.PostAction(Engine::Action<>([&] { ranAfterStop = true; }));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Work Thread Not Start."));
    EXPECT_FALSE(ranAfterStop);
}

TEST_F(TaskLoopTest, ResultComputedOnAWorkerIsProcessedOnTheMainThread)
{
    // Declared first and so destroyed last, because the task keeps a pointer to this handler.
    Lumo::MainThreadHandler mainThread;
    Lumo::ThreadHandler worker("calc");
    auto task = std::make_shared<SquareTask>(&mainThread, 7);
    worker.PostTask(task);
    // Ends with the first frame that delivers 49, or after 1000 turns of at least a millisecond
    // each.
    for (int frame = 0; frame < 1000 && task->delivered.load() == 0; ++frame)
    {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.Stop();
    EXPECT_EQ(task->delivered.load(), 49);
    EXPECT_NE(task->computedOn, std::this_thread::get_id());
    EXPECT_EQ(task->deliveredOn, std::this_thread::get_id());
}

TEST_F(TaskLoopTest, MainThreadHandlerGuardsItsPassAndStopsWhenDisposed)
{
    Engine::Debug::Capture capture;
    Lumo::MainThreadHandler handler;
    std::vector<int> ran;
    handler.PostAction(Engine::Action<>([] { throw std::runtime_error("bad"); }));
    // The exception does not escape from the frame; it is logged with the handler's own prefix.
    Frame();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "main_thread:bad"));

    handler.Dispose();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "unity main thread dispose"));
    // Accepted without effect: two more frames do not run it.
    handler.PostAction(Engine::Action<>([&] { ran.push_back(1); }));
    Frames(2);
    EXPECT_TRUE(ran.empty());
}

} // namespace
