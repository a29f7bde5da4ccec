/*
 * Drives the timer with frames of fixed length and records which callbacks fire, how often and at
 * what time. Delays run on the scaled game clock or on the real one, while moments given as
 * DateTime are measured against a fake wall clock held by the fixture. Recorder builds the
 * callbacks, which write to vectors owned by the test. Frame moves engine time but not the fake
 * wall clock, so a test that needs both has to move both. Most frame lengths are binary fractions,
 * which keeps the expected times exact.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "LumoFramework/Scripts/Framework/TimerModule/TimerHelper.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"

#include <chrono>
#include <stdexcept>
#include <vector>

using Lumo::DateTime;
using Tick = Lumo::Run<int>;
using Lumo::Timer;

namespace
{

// DateTime ticks are 100 ns long, so the count since the Unix epoch is read as ten-millionths of a
// second and then cast to the clock's unit.
Engine::Time::WallClock::time_point ToWallClock(const DateTime& utc)
{
    return Engine::Time::WallClock::time_point(std::chrono::duration_cast<Engine::Time::WallClock::duration>(
        std::chrono::duration<int64_t, std::ratio<1, 10000000>>(utc.ticks() - DateTime::UnixEpochTicks)));
}

class TimerTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        SetLocalNow(DateTime(2026, 3, 10, 12, 0, 0, 0, Lumo::DateTimeKind::Local));
    }

    void SetLocalNow(const DateTime& local)
    {
        // Going through UTC makes local time come out as asked in whatever time zone the machine
        // uses.
        m_Now = ToWallClock(local.ToUniversalTime());
        Engine::Time::SetNowSource([this] { return m_Now; });
    }

    // Records (tick, real time) of every firing.
    Tick Recorder(std::vector<int>& ticks, std::vector<float>* times = nullptr)
    {
        return Tick(
            [&ticks, times](int tick)
            {
                ticks.push_back(tick);
                if (times)
                    times->push_back(Engine::Time::unscaledTime());
            });
    }

    Timer& timer() { return *Timer::S(); }

    Engine::Time::WallClock::time_point m_Now;
};

TEST_F(TimerTest, GameClockWaitsForTheTimeScaleRealClockDoesNot)
{
    std::vector<int> scaled, real;
    timer().Post2Scale(Recorder(scaled), 1.0f);
    timer().Post2Really(Recorder(real), 1.0f);
    Engine::Time::SetTimeScale(0.0f);
    // Ten frames are 2.5 s of real time, but the scaled clock stands still at time scale 0.
    Frames(10, 0.25f);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(real, std::vector<int>{1});

    Engine::Time::SetTimeScale(1.0f);
    // Five frames are needed: four would bring the scaled clock to exactly 1.0, and an item fires
    // only once the clock is past its time.
    Frames(5, 0.25f);
    EXPECT_EQ(scaled, std::vector<int>{1});
    EXPECT_EQ(real, std::vector<int>{1});
}

TEST_F(TimerTest, ItemDueExactlyNowFiresOnlyWhenTheClockIsPastIt)
{
    std::vector<int> ticks;
    std::vector<float> times;
    timer().Post2Really(Recorder(ticks, &times), 1.0f);
    Frames(2, 0.5f);
    EXPECT_TRUE(ticks.empty());
    Frame(0.5f);
    EXPECT_EQ(times, std::vector<float>{1.5f});
}

TEST_F(TimerTest, RepeatCountFiresThatManyTimesThenTheIdIsGone)
{
    std::vector<int> ticks;
    int id = timer().Post2Really(Recorder(ticks), 0.5f, 3);
    Frames(20, 0.25f);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
    // The id stays valid while repeats are left; after the third firing the timer no longer knows
    // it.
    EXPECT_FALSE(timer().Cancel(id));
}

TEST_F(TimerTest, EndlessRepeatIsSpacedFromTheFiringFrameUntilCancelled)
{
    std::vector<int> ticks;
    std::vector<float> times;
    int id = timer().Post2Really(Recorder(ticks, &times), 2.0f, -1);
    Frames(9, 0.75f);
    // Frames end at 0.75, 1.5 and 2.25, and the last is the first past 2.0. Counting 2.0 on from
    // there gives 4.25, reached at 4.5, and then 6.5, reached at 6.75.
    EXPECT_EQ(times, (std::vector<float>{2.25f, 4.5f, 6.75f}));
    EXPECT_TRUE(timer().Cancel(id));
    Frames(10, 0.75f);
    EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerTest, CancelledItemNeverRunsAndUnknownIdsAreRefused)
{
    std::vector<int> ticks;
    int id = timer().Post2Scale(Recorder(ticks), 0.1f);
    int next = timer().Post2Scale(Recorder(ticks), 0.1f);
    EXPECT_EQ(next, id + 1);
    EXPECT_TRUE(timer().Cancel(id));
    // Cancelling twice succeeds while the item is still queued. After the frames have removed it,
    // the same call returns false.
    EXPECT_TRUE(timer().Cancel(id));
    EXPECT_FALSE(timer().Cancel(0));
    EXPECT_FALSE(timer().Cancel(next + 100));
    Frames(5, 0.1f);
    EXPECT_EQ(ticks, std::vector<int>{1});
    EXPECT_FALSE(timer().Cancel(id));
}

TEST_F(TimerTest, CallbackMayCancelItsOwnItem)
{
    std::vector<int> ticks;
    int id = 0;
    // The callback captures id by reference and reads it when it fires, by which time the
    // assignment has been made.
    id = timer().Post2Really(Tick(
                                 [&](int tick)
                                 {
                                     ticks.push_back(tick);
                                     timer().Cancel(id);
                                 }),
                             0.1f, -1);
    Frames(10, 0.1f);
    EXPECT_EQ(ticks, std::vector<int>{1});
    EXPECT_FALSE(timer().Cancel(id));
}

TEST_F(TimerTest, ThrowingCallbackIsLoggedAndOthersAndItsRepeatsGoOn)
{
    Engine::Debug::Capture capture;
    std::vector<int> failing, other;
    timer().Post2Really(Tick(
                            [&](int tick)
                            {
                                failing.push_back(tick);
                                throw std::runtime_error("timer callback failed");
                            }),
                        0.1f, 2);
    timer().Post2Really(Recorder(other), 0.1f);
    Frames(10, 0.1f);
    EXPECT_EQ(failing, (std::vector<int>{1, 2}));
    EXPECT_EQ(other, std::vector<int>{1});
    // One error for each of the two throws: the first does not stop the repeat, nor the other
    // item.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "timer callback failed"));
}

TEST_F(TimerTest, WallClockMomentsBecomeWholeSecondDelays)
{
    Engine::Debug::Capture capture;
    std::vector<float> past, soon, almostNow;
    std::vector<int> ticks;
    DateTime now = DateTime::Now();
    timer().Post2Really(Recorder(ticks, &past), now.AddTicks(-10 * DateTime::TicksPerMinute));
    timer().Post2Really(Recorder(ticks, &soon), now.AddMilliseconds(2900));
    timer().Post2Really(Recorder(ticks, &almostNow), now.AddMilliseconds(-900));
    // Only the moment ten minutes ago warns. The one 900 ms ago is cut to a delay of 0 seconds and
    // counts as now.
    EXPECT_EQ(capture.lines(Engine::LogType::Warning).size(), 1u);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Timer Set Pass Time..."));

    Frames(12, 0.25f);
    EXPECT_EQ(past, std::vector<float>{0.25f});
    EXPECT_EQ(almostNow, std::vector<float>{0.25f});
    // 2900 ms are cut to 2 s, so the item fires at 2.25. Rounding up to 3 s would keep it from
    // firing in these 12 frames, which end at 3.0.
    EXPECT_EQ(soon, std::vector<float>{2.25f});
}

TEST_F(TimerTest, DayChangeIsAnnouncedWithinAMinute)
{
    SetLocalNow(DateTime(2026, 3, 10, 23, 59, 30, 0, Lumo::DateTimeKind::Local));
    // Fetches the singleton while the fake clock still shows the old day.
    timer();
    std::vector<int> keys;
    Lumo::EnumEventSystem::S()->Register(Lumo::EngineEventID::OnDateUpdate,
                                         Lumo::OnEvent([&](int key, const Engine::Args&) { keys.push_back(key); }));
    for (int second = 1; second <= 125; ++second)
    {
        m_Now += std::chrono::seconds(1);
        Frame(1.0f);
        // Midnight passes after 30 seconds, yet at 60 seconds nothing has been sent. The event
        // arrives later and is not repeated up to second 125.
        if (second == 60)
        {
            EXPECT_TRUE(keys.empty());
        }
    }
    EXPECT_EQ(keys, std::vector<int>{1000002});
}

TEST_F(TimerTest, HelperCancelsEveryRememberedId)
{
    std::vector<int> ticks;
    Lumo::TimerHelper helper;
    helper.Add(timer().Post2Scale(Recorder(ticks), 0.1f));
    helper.Add(timer().Post2Really(Recorder(ticks), 0.1f));
    // The remembered ids belong to both clocks, and one Clear cancels them all before a frame has
    // run.
    helper.Clear();
    Frames(5, 0.1f);
    EXPECT_TRUE(ticks.empty());
}

} // namespace
