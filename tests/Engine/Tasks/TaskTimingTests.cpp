/*
 * Checks in which frame a coroutine resumes from each kind of timed or conditional await. The
 * coroutines write marks to a FrameTrace, which stores them as "name@frame"; a test starts one,
 * steps a known number of frames and compares the whole trace. As a frame lasts a quarter of a
 * second, delays in seconds turn into exact frame numbers. Cancellation and time scale are checked
 * by the same means.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Time.h"
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Engine/Tasks/Tasks.h"
#include "TaskFixture.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

Task<> YieldTwice(FrameTrace& trace)
{
    co_await Tasks::Yield();
    trace.Mark("yield");
    co_await Tasks::NextFrame();
    trace.Mark("next frame");
    // Counts from the frame in which it is reached: reached in frame 2, it resumes in frame 4.
    co_await Tasks::DelayFrame(2);
    trace.Mark("two frames");
}

Task<> DelayThenMark(FrameTrace& trace, float seconds, DelayType type)
{
    co_await Tasks::Delay(seconds, type);
    trace.Mark("done");
}

Task<> AwaitFromUpdate(FrameTrace& trace)
{
    co_await Tasks::Yield();
    trace.Mark("yield from update");
    co_await Tasks::NextFrame();
    trace.Mark("next frame from tasks phase");
}

struct StartsInUpdate : MonoBehaviour
{
    FrameTrace* trace = nullptr;
    bool started = false;
    void Update() override
    {
        // Update runs in each of the three frames stepped, and without this flag each would start
        // another coroutine.
        if (started)
            return;
        started = true;
        AwaitFromUpdate(*trace).Forget();
    }
};

Task<> DelayWithToken(FrameTrace& trace, float seconds, CancellationToken token)
{
    // Handles the cancellation inside the coroutine, so the task itself ends normally; DelayOnly
    // lets the exception out instead.
    try
    {
        co_await Tasks::Delay(seconds, DelayType::Scaled, token);
        trace.Mark("elapsed");
    }
    catch (const OperationCanceledException&)
    {
        trace.Mark("canceled");
    }
}

Task<> DelayOnly(CancellationToken token)
{
    co_await Tasks::Delay(1.0f, DelayType::Scaled, token);
}

// The predicates read the caller's variable through the reference, so they see later changes, and
// the variable must outlive the wait.
Task<> WaitForFlag(FrameTrace& trace, const bool& flag)
{
    co_await Tasks::WaitUntil([&flag] { return flag; });
    trace.Mark("until");
    co_await Tasks::WaitWhile([&flag] { return flag; });
    trace.Mark("while");
}

} // namespace

TEST_F(TaskTest, YieldNextFrameAndDelayFrameResumeInLaterFrames)
{
    Task<> task = YieldTwice(trace);
    EXPECT_TRUE(trace.steps.empty());
    Steps(5);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"yield@1", "next frame@2", "two frames@4"}));
    EXPECT_EQ(task.status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, YieldFromUpdateResumesInTheSameFramesTasksPhase)
{
    auto* behaviour = GameObject::Create("b")->AddComponent<StartsInUpdate>();
    // Has to be set before the first step, since Update dereferences it unchecked.
    behaviour->trace = &trace;
    Steps(3);
    // The tasks phase comes after Update within a frame, so the yield ends in frame 1. NextFrame,
    // called from that phase, does not resume in it again but waits for frame 2.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"yield from update@1", "next frame from tasks phase@2"}));
}

TEST_F(TaskTest, DelayClocksUnderTimeScale)
{
    // Each frame is 0.25 s of real and unscaled time.
    struct Case
    {
        DelayType type;
        float timeScale;
        const char* expected; // frame the delay of 1 s ends in, or "" for never (within 20 frames)
    };
    const Case cases[] = {
        {DelayType::Scaled, 1.0f, "done@4"},   {DelayType::Scaled, 2.0f, "done@2"},
        {DelayType::Scaled, 0.0f, ""},         {DelayType::Unscaled, 0.0f, "done@4"},
        {DelayType::Unscaled, 2.0f, "done@4"}, {DelayType::Realtime, 0.0f, "done@4"},
        {DelayType::Realtime, 2.0f, "done@4"},
    };
    for (const Case& c : cases)
    {
        // Starts each case at frame 0 again, so that the expected frame numbers hold for all of
        // them.
        World::Reset();
        Time::SetRealtimeSource([] { return Time::frameCount() * 0.25; }); // exact, unlike a real clock
        // Only the scaled delay follows this: at scale 2 a frame adds 0.5 s and 1 s ends in frame
        // 2, while at scale 0 it never ends.
        Time::SetTimeScale(c.timeScale);
        FrameTrace local;
        DelayThenMark(local, 1.0f, c.type).Forget();
        Steps(20);
        std::vector<std::string> expected;
        if (*c.expected)
            expected.push_back(c.expected);
        EXPECT_EQ(local.steps, expected) << "type " << static_cast<int>(c.type) << " scale " << c.timeScale;
    }
}

TEST_F(TaskTest, CancelledDelayThrowsOperationCanceled)
{
    CancellationTokenSource source;
    DelayWithToken(trace, 10.0f, source.Token()).Forget();
    Steps(2);
    source.Cancel();
    Steps(1);
    // Cancelled between frames 2 and 3, the delay throws in frame 3, long before its 10 s are
    // over.
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"canceled@3"}));

    trace.steps.clear();
    DelayWithToken(trace, 10.0f, source.Token()).Forget(); // already cancelled: throws at once
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"canceled@3"}));
}

TEST_F(TaskTest, CancelledTaskIsNotLoggedByForget)
{
    Debug::Capture capture;
    CancellationTokenSource source;
    source.Cancel();
    DelayOnly(source.Token()).Forget();
    Steps(1);
    // A cancelled task is no failure to Forget, although it ended by an exception.
    EXPECT_EQ(capture.Count(LogType::Exception), 0);
}

TEST_F(TaskTest, WaitUntilAndWhile)
{
    bool flag = true;
    Task<> task = WaitForFlag(trace, flag); // true already: goes on at once, then waits while true
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"until@0"}));
    Steps(2);
    flag = false;
    // The condition is looked at again in each frame, so the change made after frame 2 is noticed
    // in frame 3.
    Steps(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"until@0", "while@3"}));
}
