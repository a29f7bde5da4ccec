/*
 * Registers listeners for update, fixed update, late update, pause and quit, steps the player and
 * checks which ran and what was logged. Mark listeners leave their name in a shared trace, and a
 * capture holds the log. An exception ends the list it was thrown in for that call and is logged,
 * with a prefix of its own per list in the hub. It does not reach the test and does not remove the
 * listener.
 */
#include "Engine/Core/Debug.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/App/AppLoopMgr.h"
#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Action;
using Engine::LogType;
using Lumo::UnityBehaviour;

namespace
{

// Gives Action a bound method, so that a second Bind to the same object counts as equal and can be
// used for removal.
struct Counter
{
    void Tick() { ++count; }
    int count = 0;
};

class FrameHubTest : public FrameworkTest
{
protected:
    UnityBehaviour& hub() { return *UnityBehaviour::S(); }

    Action<> Mark(std::string name)
    {
        return Action<>([this, name] { trace.push_back(name); });
    }
    // The trace shows the flag as a suffix: "app+" for paused and "app-" for resumed.
    Action<bool> MarkPause(std::string name)
    {
        return Action<bool>([this, name](bool paused) { trace.push_back(name + (paused ? "+" : "-")); });
    }

    std::vector<std::string> trace;
    Engine::Debug::Capture capture;
};

TEST_F(FrameHubTest, ThrowingUpdateListenerSkipsTheRestOfTheListEveryFrame)
{
    hub().AddUpdateListener(Mark("before"));
    hub().AddUpdateListener(Action<>([] { throw std::runtime_error("bad update"); }));
    hub().AddUpdateListener(Mark("after"));
    Frames(3);
    // One "before" per frame, and one error per frame below: the failing listener stays registered
    // and cuts off "after" each time.
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "before", "before"}));
    std::vector<Engine::LogLine> errors = capture.lines(LogType::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].message, "mono update error:bad update");
}

TEST_F(FrameHubTest, ThrownNonExceptionIsLoggedWithThePrefix)
{
    // An int has no message to read, so the log gets the fixed text "unknown exception" after the
    // prefix.
    hub().AddUpdateListener(Action<>([] { throw 7; }));
    Frame();
    ASSERT_EQ(capture.lines(LogType::Error).size(), 1u);
    EXPECT_EQ(capture.lines(LogType::Error)[0].message, "mono update error:unknown exception");
}

TEST_F(FrameHubTest, EachEngineCallbackHasItsOwnListAndPrefix)
{
    hub().AddFixUpdateListener(Action<>([] { throw std::runtime_error("f"); }));
    hub().AddLateUpdateListener(Action<>([] { throw std::runtime_error("l"); }));
    hub().AddAppQuitListener(Action<>([] { throw std::runtime_error("q"); }));
    Frames(2, 0.05f);
    Engine::Player::PostQuit();
    // The posted quit is handled by the end of this step, which is when the quit listener throws.
    Frame(0.001f);
    EXPECT_TRUE(capture.Contains(LogType::Error, "mono fix update error:f"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "mono late update error:l"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "mono quit error:q"));
    // The hub's own quit handler does not mark the application as quitting.
    EXPECT_FALSE(Lumo::MonoSingleton::isApplicationQuit());
}

TEST_F(FrameHubTest, FailingAppPauseListenerSkipsEveryPanelPauseListener)
{
    hub().AddAppPauseListener(MarkPause("app"));
    hub().AddPanelPauseListener(MarkPause("panel"));
    Engine::Player::PostPause(true);
    Frame();
    // App listeners run before panel listeners, which is what lets a failure in the first list
    // affect the second.
    EXPECT_EQ(trace, (std::vector<std::string>{"app+", "panel+"}));

    trace.clear();
    // Added behind "app", so "app-" is still traced before the throw. The panel list then does not
    // run at all.
    hub().AddAppPauseListener(Action<bool>([](bool) { throw std::runtime_error("pause failed"); }));
    Engine::Player::PostPause(false);
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"app-"});
    EXPECT_TRUE(capture.Contains(LogType::Error, "mono pause error:pause failed"));

    trace.clear();
    hub().RemoveAllPanelPauseListener();
    // This callback was never added, so removing it changes nothing and "app" still runs below.
    hub().RemoveAppPauseListener(MarkPause("unknown"));
    Engine::Player::PostPause(true);
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"app+"});
}

TEST_F(FrameHubTest, SameCallbackTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    Counter counter;
    hub().AddUpdateListener(Action<>::Bind(&counter, &Counter::Tick));
    hub().AddUpdateListener(Action<>::Bind(&counter, &Counter::Tick));
    Frame();
    EXPECT_EQ(counter.count, 2);
    // Takes away one of the two equal entries, so the next frame adds one and the count goes from
    // 2 to 3.
    hub().RemoveUpdateListener(Action<>::Bind(&counter, &Counter::Tick));
    Frame();
    EXPECT_EQ(counter.count, 3);
}

TEST_F(FrameHubTest, ChangesDuringACallTakeEffectAtTheNextCall)
{
    Action<> self;
    // The listener removes itself and adds another while the late update list is being run.
    self = Action<>(
        [&]
        {
            trace.push_back("self");
            hub().RemoveLateUpdateListener(self);
            hub().AddLateUpdateListener(Mark("added"));
        });
    hub().AddLateUpdateListener(self);
    hub().AddLateUpdateListener(Mark("next"));
    Frame();
    // The call works on the list as it was when it began: "next" still runs and "added" does not.
    // This differs from the event bus, where an appended listener is reached in the same send.
    EXPECT_EQ(trace, (std::vector<std::string>{"self", "next"}));
    Frame();
    // The second frame adds "next" and "added", in that order, and "self" is gone.
    EXPECT_EQ(trace, (std::vector<std::string>{"self", "next", "next", "added"}));
}

TEST_F(FrameHubTest, LoopManagerLogsTheExceptionItself)
{
    Lumo::AppLoopMgr::S()->onUpdate() += Mark("loop");
    Lumo::AppLoopMgr::S()->onUpdate() += Action<>([] { throw std::runtime_error("loop failed"); });
    Frame();
    EXPECT_EQ(trace, std::vector<std::string>{"loop"});
    ASSERT_EQ(capture.lines(LogType::Error).size(), 1u);
    // The bare message is logged here, without a prefix like those of the hub.
    EXPECT_EQ(capture.lines(LogType::Error)[0].message, "loop failed");
}

} // namespace
