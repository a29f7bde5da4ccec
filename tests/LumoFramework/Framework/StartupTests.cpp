/*
 * Runs an application manager whose start-up steps are coroutines and checks their order, their
 * logged costs and what a failing step does. Each step writes to a global trace and moves a fake
 * wall clock by a fixed amount, so the costs do not depend on the speed of the machine. The
 * fixture resets these globals, installs the clock and captures the log from its construction on.
 * A test picks the log flag, calls Init and then runs enough frames for the whole sequence.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/App/AbstractApplicationMgr.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_Trace;
bool g_ThrowInFramework = false;
Engine::Time::WallClock::time_point g_Now;

// Each step spends frames and waits, and the next step checks that the previous one has ended.
class TestAppMgr : public Lumo::AbstractApplicationMgr<TestAppMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"Application"};

    void Init() { StartCoroutine(StartApp()); }

    void ShowLogoPanel() override { g_Trace.push_back("logo"); }

    Engine::Routine InitAppEnvironment() override
    {
        g_Trace.push_back("env begin");
        co_yield nullptr;
        Advance(0.25);
        co_yield nullptr;
        g_Trace.push_back("env end");
    }

    Engine::Routine InitFramework() override
    {
        g_Trace.push_back("framework begin");
        // Yielding a routine suspends this one until the inner one has finished, which is why
        // "nested end" comes before "logo" in the trace.
        co_yield Nested();
        if (g_ThrowInFramework)
            throw std::runtime_error("framework failed");
        ShowLogoPanel();
        co_yield nullptr;
        Advance(0.5);
        g_Trace.push_back("framework end");
    }

    Engine::Routine InitThirdSDK() override
    {
        g_Trace.push_back("third begin");
        // This wait runs on engine time and leaves g_Now alone, so it adds nothing to the logged
        // cost; only Advance does.
        co_yield Engine::WaitForSeconds{0.1f};
        for (int i = 0; i < 3; ++i)
            co_yield nullptr;
        Advance(1.0);
        g_Trace.push_back("third end");
    }

    Engine::Routine StartGame() override
    {
        g_Trace.push_back("game");
        // Without a co_return or co_yield in its body this function would not be a coroutine and
        // would have no Routine to return.
        co_return;
    }

private:
    static Engine::Routine Nested()
    {
        co_yield nullptr;
        co_yield nullptr;
        g_Trace.push_back("nested end");
    }

    static void Advance(double seconds)
    {
        // A duration counted in double does not convert by itself to the clock's own duration,
        // hence the explicit cast.
        g_Now += std::chrono::duration_cast<Engine::Time::WallClock::duration>(std::chrono::duration<double>(seconds));
    }
};

class StartupTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_Trace.clear();
        g_ThrowInFramework = false;
        g_Now = Engine::Time::WallClock::time_point(std::chrono::hours(1000));
        // The source reads g_Now on each call, so later calls to Advance are seen without
        // installing it again.
        Engine::Time::SetNowSource([] { return g_Now; });
    }

    std::vector<std::string> CostLines() const
    {
        std::vector<std::string> out;
        for (const Engine::LogLine& line : capture.lines())
            if (line.message.find(" cost:") != std::string::npos)
                out.push_back(line.message);
        return out;
    }

    Engine::Debug::Capture capture;
};

TEST_F(StartupTest, StepsRunInOrderEachToItsEndAndLogCumulativeCostsAtTheGameFlag)
{
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::Game));
    TestAppMgr::S()->Init();
    Frames(30);

    EXPECT_EQ(g_Trace, (std::vector<std::string>{"env begin", "env end", "framework begin", "nested end", "logo",
                                                 "framework end", "third begin", "third end", "game"}));
    // Costs are counted from the start of the sequence: 0.25, then 0.25 + 0.5 = 0.75, then 0.75 +
    // 1.0 = 1.75.
    EXPECT_EQ(CostLines(), (std::vector<std::string>{"init app env cost:0.25", "init framework cost:0.75",
                                                     "init third lib cost:1.75"}));
    ASSERT_TRUE(TestAppMgr::S()->timeDebugger.has_value());
}

TEST_F(StartupTest, DefaultMaskHidesTheCostLines)
{
    TestAppMgr::S()->Init();
    Frames(30);
    EXPECT_EQ(g_Trace.back(), "game");
    EXPECT_TRUE(CostLines().empty());
}

TEST_F(StartupTest, FailingStepEndsTheSequence)
{
    // With all flags on, a cost line can be absent only because its step did not finish, not
    // because the mask hid it.
    Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::ALL));
    g_ThrowInFramework = true;
    TestAppMgr::S()->Init();
    Frames(30);
    // The throw comes after the nested routine and before the logo, so neither the rest of this
    // step nor a later one leaves a trace.
    EXPECT_EQ(g_Trace, (std::vector<std::string>{"env begin", "env end", "framework begin", "nested end"}));
    EXPECT_TRUE(capture.Contains("framework failed"));
    EXPECT_EQ(CostLines(), std::vector<std::string>{"init app env cost:0.25"});
}

} // namespace
