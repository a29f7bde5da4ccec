/*
 * Checks tasks that are awaited across frames: results, exceptions, cancellation, combinators, and
 * the fate of suspended tasks when their owner or the world goes away. A task runs as soon as it
 * is called, up to its first real suspension, so several expectations hold before any frame is
 * stepped. Stepping frames resumes frame and delay waits, while a completion source resumes its
 * awaiters directly. The shared trace records the frame of each event, and guard objects count the
 * coroutine frames still alive.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/Tasks/Tasks.h"
#include "TaskFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Counts live coroutine frames holding one, to see frames destroyed rather than leaked or resumed.
struct Alive
{
    explicit Alive(int& count) : count(count) { ++count; }
    ~Alive() { --count; }
    int& count;
};

// With frames = 0 it never suspends and is already complete when the call returns.
Task<int> ValueAfterFrames(int value, int frames)
{
    for (int i = 0; i < frames; ++i)
        co_await Tasks::NextFrame();
    co_return value;
}

Task<int> Sum(FrameTrace& trace)
{
    int a = co_await ValueAfterFrames(1, 0); // completes synchronously
    int b = co_await ValueAfterFrames(2, 2);
    trace.Mark("sum");
    co_return a + b;
}

// The message is taken by value so that it survives in the coroutine frame until the throw.
Task<> FailAfterFrame(std::string message)
{
    co_await Tasks::NextFrame();
    throw std::runtime_error(message);
}

Task<> CatchFailure(FrameTrace& trace)
{
    try
    {
        co_await FailAfterFrame("inner");
    }
    catch (const std::runtime_error& e)
    {
        trace.Mark(std::string("caught ") + e.what());
    }
}

Task<std::string> AwaitSource(FrameTrace& trace, Task<std::string> task)
{
    std::string value = co_await task;
    trace.Mark("got " + value);
    co_return value;
}

// Awaiting a canceled task throws OperationCanceledException, so the mark tells whether the
// awaited task finished or was canceled.
Task<> AwaitCanceled(FrameTrace& trace, Task<> task)
{
    try
    {
        co_await task;
        trace.Mark("resumed");
    }
    catch (const OperationCanceledException&)
    {
        trace.Mark("canceled");
    }
}

struct Owner : MonoBehaviour
{
    // Set both pointers before calling Tick or WaitForSource: each dereferences alive at once, and
    // trace after resuming.
    FrameTrace* trace = nullptr;
    int* alive = nullptr;
    int counter = 0;

    Task<> Tick()
    {
        Alive guard(*alive);
        for (;;)
        {
            co_await Tasks::NextFrame();
            ++counter; // touches the object: must never run once it is freed
            trace->Mark("tick");
        }
    }

    // Waits on a task unrelated to the owner, so the owner can be gone by the time that task
    // completes.
    Task<> WaitForSource(Task<> task)
    {
        Alive guard(*alive);
        co_await task;
        ++counter;
        trace->Mark("member resumed");
    }
};

Task<> ForeverWithGuard(int& alive)
{
    Alive guard(alive);
    for (;;)
        co_await Tasks::NextFrame();
}

Task<> AwaitWithGuard(int& alive, Task<> task)
{
    Alive guard(alive);
    co_await task;
}

Task<int> AfterDelay(int value, float seconds)
{
    co_await Tasks::Delay(seconds);
    co_return value;
}

Task<> AllOf(FrameTrace& trace, std::vector<Task<int>> tasks)
{
    // The values come back in the order of the tasks given, not in the order they finished.
    std::vector<int> values = co_await Tasks::WhenAll(std::move(tasks));
    std::string text;
    for (int v : values)
        text += std::to_string(v);
    trace.Mark("all " + text);
}

Task<> AnyOf(FrameTrace& trace, std::vector<Task<int>> tasks)
{
    // The vector is not moved here, unlike in AllOf, because the winning task is read from it
    // afterwards.
    std::size_t index = co_await Tasks::WhenAny(tasks);
    int value = co_await tasks[index];
    trace.Mark("any " + std::to_string(index) + "=" + std::to_string(value));
}

Task<> AllOfFailing(FrameTrace& trace, std::vector<Task<>> tasks)
{
    try
    {
        co_await Tasks::WhenAll(std::move(tasks));
    }
    catch (const std::runtime_error& e)
    {
        trace.Mark(std::string("all failed ") + e.what());
    }
}

} // namespace

TEST_F(TaskTest, AwaitReturnsValuesAndResumesWhenTheAwaitedTaskEnds)
{
    Task<int> sum = Sum(trace);
    EXPECT_EQ(sum.status(), TaskStatus::Pending);
    // Asking a pending task for its result is an error and does not block.
    EXPECT_THROW(sum.GetResult(), std::logic_error);
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"sum@2"}));
    EXPECT_EQ(sum.GetResult(), 3);
}

TEST_F(TaskTest, ExceptionsPropagateToAwaitersAndForgetLogsThem)
{
    Debug::Capture capture;
    CatchFailure(trace).Forget();
    FailAfterFrame("forgotten").Forget();
    // Holding the task leaves its failure to the holder: it is stored and rethrown by GetResult,
    // not logged. With "inner" caught by its awaiter, "forgotten" is the only exception in the
    // log.
    Task<> kept = FailAfterFrame("kept");
    Steps(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"caught inner@1"}));
    EXPECT_EQ(kept.status(), TaskStatus::Faulted);
    EXPECT_EQ(capture.Count(LogType::Exception), 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "forgotten"));
    EXPECT_THROW(kept.GetResult(), std::runtime_error);
}

TEST_F(TaskTest, CompletionSourceResumesAwaitersAndCancelsWhenAbandoned)
{
    auto source = std::make_unique<TaskCompletionSource<std::string>>();
    Task<std::string> first = AwaitSource(trace, source->task());
    Task<std::string> second = AwaitSource(trace, source->task());
    // Both awaiters resume inside this call, in order of waiting, so the trace shows frame 0. A
    // second result is refused and the first one stays.
    EXPECT_TRUE(source->TrySetResult("x"));
    EXPECT_FALSE(source->TrySetResult("y"));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"got x@0", "got x@0"}));
    EXPECT_EQ(second.GetResult(), "x");

    trace.steps.clear();
    auto abandoned = std::make_unique<TaskCompletionSource<>>();
    AwaitCanceled(trace, abandoned->task()).Forget();
    // Destroying a source that never got a result cancels its task, and the awaiter resumes at
    // once with the exception.
    abandoned.reset();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"canceled@0"}));
}

TEST_F(TaskTest, MemberTaskOfDestroyedOwnerIsNeverResumed)
{
    int alive = 0;
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    owner->trace = &trace;
    owner->alive = &alive;
    Task<> tick = owner->Tick();
    // Awaits the member task from outside, to show that cancellation reaches awaiters that do not
    // belong to the owner.
    Task<> watcher = AwaitCanceled(trace, tick);
    Steps(1);
    Object::Destroy(owner->gameObject());
    Steps(1); // still alive during this frame; freed at its end
    EXPECT_EQ(alive, 1);
    // In frame 3 the tick would have been resumed, but its owner is gone, so its frame is
    // destroyed and the watcher is told of the cancellation.
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"tick@1", "tick@2", "canceled@3"}));
    EXPECT_EQ(alive, 0); // the frame was destroyed, not resumed
    EXPECT_EQ(tick.status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, MemberTaskAwaitingAnotherTaskIsDestroyedWhenItWouldResume)
{
    int alive = 0;
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    owner->trace = &trace;
    owner->alive = &alive;
    TaskCompletionSource<> source;
    Task<> member = owner->WaitForSource(source.task());
    Object::DestroyImmediate(owner->gameObject());
    // Completing the source would resume the member task. Its owner no longer exists, so the frame
    // is destroyed instead and nothing is marked.
    source.TrySetResult();
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(member.status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, WorldResetDestroysWaitingFramesAndTheirAwaiters)
{
    int alive = 0;
    Task<> inner = ForeverWithGuard(alive);
    AwaitWithGuard(alive, inner).Forget();
    // Declared after alive and so destroyed before it, which leaves the counter valid if the last
    // waiting frame ends with the source.
    TaskCompletionSource<> never;
    AwaitWithGuard(alive, never.task()).Forget();
    // The three guards belong to the inner task, its awaiter, and the task awaiting the source.
    EXPECT_EQ(alive, 3);
    World::Reset();
    EXPECT_EQ(alive, 1); // the one awaiting the source waits for its producer, which still exists
    EXPECT_EQ(TaskScheduler::waitingCount(), 0u);
    EXPECT_EQ(inner.status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, WhenAllAndWhenAny)
{
    AllOf(trace, {AfterDelay(1, 0.5f), AfterDelay(2, 0.25f), AfterDelay(3, 0.0f)}).Forget();
    AnyOf(trace, {AfterDelay(7, 0.75f), AfterDelay(8, 0.25f)}).Forget();
    // The 0.25 s delay wins in frame 1 at index 1 with value 8, and the 0.5 s delay completes the
    // group of three in frame 2. The third step lets the losing 0.75 s delay run out, which must
    // add nothing.
    Steps(3);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"any 1=8@1", "all 123@2"}));

    trace.steps.clear();
    AllOfFailing(trace, {FailAfterFrame("first"), FailAfterFrame("second")}).Forget();
    Steps(1);
    // Both tasks fail in frame 4, but the awaiter sees a single exception, that of the first task.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"all failed first@4"}));
}
