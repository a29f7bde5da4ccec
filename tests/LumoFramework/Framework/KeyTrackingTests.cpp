/*
 * Feeds key and mouse input to the engine, steps a frame and then calls the late step by hand, as
 * the tracker and the keyboard monitor under test are plain objects. A back press is sent as an
 * event first; if no listener processes it, the default callback may run, which the fixture
 * counts. A swipe from the left edge counts as the same press. The remaining tests cover the lock
 * switch, the monitor's callbacks and the debug counters.
 */
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/App/GlobalVar.h"
#include "LumoFramework/Scripts/Framework/App/KeyCodeTracker.h"
#include "LumoFramework/Scripts/Framework/App/KeyboardInputter.h"
#include "LumoFramework/Scripts/Framework/EventModule/EngineEventID.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

#include <gtest/gtest.h>
#include <string>

using Lumo::KeyCodeEventInfo;
using Lumo::KeyCodeTracker;

namespace
{

class KeyTrackingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Reset();
        m_Tracker.SetDefaultProcessListener([this] { ++defaults; });
    }
    void TearDown() override { Engine::World::Reset(); }

    // One frame with the queued input, then the tracker's late step.
    void Frame()
    {
        // The step comes first, so that the fed input is current when the tracker looks at it.
        Engine::Player::Step(1.0f / 60.0f);
        m_Tracker.OnLateFrame();
    }

    void PressBack()
    {
        // Press and release get a frame each, so that the tracker sees both changes.
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frame();
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frame();
    }

    // The height stays at 500, so only the start and the horizontal distance vary between swipes.
    void Swipe(float fromX, float toX)
    {
        Engine::Input::FeedMousePosition({fromX, 500.0f});
        Engine::Input::FeedMouseButton(0, true);
        Frame();
        Engine::Input::FeedMousePosition({toX, 500.0f});
        Engine::Input::FeedMouseButton(0, false);
        Frame();
    }

    KeyCodeTracker m_Tracker;
    int defaults = 0;
};

TEST_F(KeyTrackingTest, HandledPressStopsThere)
{
    int sent = 0;
    Lumo::EnumEventSystem::S()->Register(Lumo::EngineEventID::BackKeyDown,
                                         Lumo::OnEvent(
                                             [&](int, const Engine::Args& args)
                                             {
                                                 ++sent;
                                                 // The event's first argument is a pointer to the
                                                 // press information. Calling Process on it marks the
                                                 // press as handled, which keeps the default callback
                                                 // from running.
                                                 args.Get<KeyCodeEventInfo*>(0)->Process();
                                             }));
    PressBack();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(defaults, 0);
}

TEST_F(KeyTrackingTest, UnhandledPressesAlternateBetweenDefaultAndClearing)
{
    PressBack();
    EXPECT_EQ(defaults, 1);
    // The press after a default one only clears the state, so the count stays at 1 and goes to 2
    // with the third press.
    PressBack();
    EXPECT_EQ(defaults, 1);
    PressBack();
    EXPECT_EQ(defaults, 2);
}

TEST_F(KeyTrackingTest, SwipeFromTheLeftEdgeIsABackPress)
{
    // Both limits are inclusive. Starting one unit beyond the edge fails even over 200 units;
    // starting on the edge fails with 149 and works with 150. A screen 800 wide would put the edge
    // at 100.
    const float edge = static_cast<float>(Engine::Screen::width() / 8);
    Swipe(edge + 1.0f, edge + 201.0f);
    EXPECT_EQ(defaults, 0);
    Swipe(edge, edge + 149.0f);
    EXPECT_EQ(defaults, 0);
    Swipe(edge, edge + 150.0f);
    EXPECT_EQ(defaults, 1);
}

TEST_F(KeyTrackingTest, LockOffSilencesTheTracker)
{
    // False silences the tracker and true is the normal state, which the world reset below brings
    // back.
    Lumo::GlobalVar::SetKeycodeTrackerLock(false);
    PressBack();
    EXPECT_EQ(defaults, 0);
    Engine::World::Reset();
    EXPECT_TRUE(Lumo::GlobalVar::KeycodeTrackerLock());
}

TEST_F(KeyTrackingTest, KeyboardMonitorReportsBeginPressAndEnd)
{
    Lumo::KeyboardInputter inputter;
    std::string events;
    // The callbacks are given in the order begin, end, press, which is not the order in which they
    // fire.
    inputter.RegisterKeyCodeMonitor(
        Engine::KeyCode::A, [&] { events += "b"; }, [&] { events += "e"; }, [&] { events += "p"; });
    // A second registration for the same key does not replace the first: the callbacks above still
    // fire.
    inputter.RegisterKeyCodeMonitor(Engine::KeyCode::A, nullptr, nullptr, nullptr);
    auto step = [&]
    {
        Engine::Player::Step(1.0f / 60.0f);
        inputter.OnLateFrame();
    };
    Engine::Input::FeedKey(Engine::KeyCode::A, true);
    step();
    step();
    step();
    Engine::Input::FeedKey(Engine::KeyCode::A, false);
    step();
    step();
    // The first step with the key down gives "b", the next two give "p", the release gives "e" and
    // the last step adds nothing.
    EXPECT_EQ(events, "bppe");

    // While disabled, the monitor reports nothing, not even the begin of a new press.
    inputter.SetEnabled(false);
    Engine::Input::FeedKey(Engine::KeyCode::A, true);
    step();
    EXPECT_EQ(events, "bppe");
}

TEST_F(KeyTrackingTest, DebugCountersCountPerKeyAndLevel)
{
    Lumo::GlobalVar::AddReportStartDebug("a", 3);
    Lumo::GlobalVar::AddReportStartDebug("a", 3);
    Lumo::GlobalVar::AddReportEndWinDebug("a", 4);
    EXPECT_EQ(Lumo::GlobalVar::ReportStartDebugMap()["a"][3], 2);
    // Starts, wins and losses are kept in separate maps, so the two starts at level 3 do not show
    // up here.
    EXPECT_EQ(Lumo::GlobalVar::ReportEndWinDebugMap()["a"][4], 1);
    EXPECT_TRUE(Lumo::GlobalVar::ReportEndLoseDebugMap().empty());
}

} // namespace
