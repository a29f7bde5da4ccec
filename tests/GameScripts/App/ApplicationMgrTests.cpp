/*
 * Runs the real first scene frame by frame and checks the start-up sequence from the loader to the
 * first playable screen, then what happens to the music after a pause. Each test starts the
 * application through the shared fixture, steps frames until a panel or log line appears, and
 * compares order and engine times. Evidence comes from the live panels, the captured log and the
 * event files that the analytics recorder writes for each service. State that start-up reads, such
 * as the random source, the saved level and the log mask, has to be set before StartApp.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/ApplicationMgr.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/UIModule/Components/Widgets/Holder.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/LogoPanel/LogoPanel.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"
#include "LumoFramework/Scripts/Tools/GameObjectHelper.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

using MainGame::GamePanel;
using MainGame::HomePanel;
using MainGame::LogoPanel;

class ApplicationMgrTest : public AppStartTest
{
protected:
    // Reads the recorder's file for a service, one JSON object per line, and returns the event
    // names in the order written. A file that does not exist yet gives an empty list, so the
    // result can be polled from the first frame.
    static std::vector<std::string> FileNames(const char* service)
    {
        std::vector<std::string> names;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath(service));
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }

    // Null until the application has created the splash, so callers test it before use.
    static LogoPanel* Splash() { return Mahjong::ApplicationMgr::S()->logPanel(); }
    template <class T>
    static T* Find()
    {
        // The UI manager may not exist in the first frames. That case gives null, the same as a
        // panel that is not open, which lets StepUntil poll from the start.
        return Lumo::UIMgr::Instance() ? Lumo::UIMgr::Instance()->FindPanel<T>() : nullptr;
    }
};

TEST_F(ApplicationMgrTest, LoaderInTheFirstSceneStartsTheApplication)
{
    StartApp();
    Engine::GameObject* app = Lumo::GameObjectHelper::FindGameObject(nullptr, "Application", false, false);
    ASSERT_NE(app, nullptr);
    EXPECT_NE(app->GetComponent<Mahjong::ApplicationMgr>(), nullptr);

    Step(10);

    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_TRUE(Engine::Input::multiTouchEnabled());
    EXPECT_NE(Lumo::GameObjectHelper::FindGameObject(nullptr, "[App]/ThreadMgr", false, false), nullptr);
    EXPECT_EQ(Lumo::AppConfig::S()->appMode, Lumo::AppConfig::APP_MODE::ReleaseMode);
    EXPECT_EQ(Lumo::Log::CurLogFlag(), 7);
    EXPECT_TRUE(Mahjong::ApplicationMgr::S()->timeDebugger.has_value());
}

TEST_F(ApplicationMgrTest, StartUpReportsTheAppOpenEventsAndTheGroupingThenTheSplash)
{
    // Set before the start because the grouping is drawn during it; the three group names expected
    // below belong to this constant draw.
    ABTestMgr::S()->SetRandomSource([] { return 0.05f; });
    StartApp();
    ASSERT_TRUE(StepUntil([] { return FileNames("firebase").size() >= 7; }));

    using Names = std::vector<std::string>;
    const Names grouping{"TEST_1_52_Level_Old_V3", "TEST_Level5_Inter_Old", "TEST_Mahjong_Bamboo_Normal_V18"};
    const Names firebase = FileNames("firebase");
    ASSERT_GE(firebase.size(), 7u);
    // Only the first seven are compared, as more events may have been written by the time the wait
    // ends.
    EXPECT_EQ(Names(firebase.begin(), firebase.begin() + 7),
              (Names{"start_app", "ad_net_open_on", grouping[0], grouping[1], grouping[2], "Channel_Adjust",
                     "Loading_Page_Show"}));
    const Names td = FileNames("thinkingdata");
    ASSERT_GE(td.size(), 8u);
    // This service has two events of its own first, then the same six as above: 2 + 6 = 8. What
    // comes after them is not compared.
    EXPECT_EQ(Names(td.begin(), td.begin() + 8), (Names{"ta_app_install", "ta_app_start", "start_app", "ad_net_open_on",
                                                        grouping[0], grouping[1], grouping[2], "Channel_Adjust"}));
    // These two lists are compared whole, so an additional event for either service fails the
    // test.
    EXPECT_EQ(FileNames("facebook"), (Names{"fb_mobile_activate_app"}));
    EXPECT_EQ(FileNames("adjust"), (Names{"sdk_start"}));
}

// The ad facade starts 0.1 s or more after the splash's open callback, exactly one frame before the splash chain.
TEST_F(ApplicationMgrTest, AdFacadeStartsOneFrameBeforeTheSplashChain)
{
    Engine::Debug::Capture log;
    StartApp();
    // Negative values mean "not seen yet", so each moment is recorded once, at the first frame
    // that shows it.
    float openedAt = -1;
    int adsFrame = -1;
    float adsTime = -1;
    int chainFrame = -1;
    for (int frame = 0; frame < 5000 && chainFrame < 0; ++frame)
    {
        Frame(1.0f / 60.0f);
        if (openedAt < 0 && Splash())
            openedAt = Engine::Time::time();
        if (adsFrame < 0 && log.Contains("[AdsMgr] InstallerPackageName = "))
        {
            adsFrame = frame;
            adsTime = Engine::Time::time();
        }
        if (Splash() && Splash()->initStarted())
            chainFrame = frame;
    }
    ASSERT_GE(openedAt, 0.0f);
    ASSERT_GE(adsFrame, 0);
    // Both numbers are loop indices taken after the same Frame call, so a difference of 1 is
    // exactly one frame. The time check below allows 1e-4 s for rounding in the summed float time.
    EXPECT_EQ(chainFrame, adsFrame + 1);
    EXPECT_GE(adsTime - openedAt, 0.1f - 1e-4f);
}

TEST_F(ApplicationMgrTest, FirstRunSplashOpensTheGameScreenAndClosesHalfASecondLater)
{
    StartApp();
    // The Ref turns false once the object is destroyed, which is what the check after the splash
    // has opened relies on. A plain pointer would dangle there.
    Engine::Ref<Engine::GameObject> placeholder(
        Lumo::GameObjectHelper::FindGameObject(nullptr, "Placeholder", false, false));
    ASSERT_TRUE(placeholder);
    ASSERT_NE(placeholder->GetComponent<MainGame::Holder>(), nullptr);

    ASSERT_TRUE(StepUntil([] { return Splash() && Splash()->hasOpen(); }));
    const float openedAt = Engine::Time::time();
    Step(1);
    EXPECT_FALSE(placeholder);

    ASSERT_TRUE(StepUntil([] { return Splash() && Splash()->toNext(); }));
    const float movedAt = Engine::Time::time();
    // Moving on before the timer's delay shows that the end of the chain caused it, not the timer.
    EXPECT_LT(movedAt - openedAt, LogoPanel::NextPanelDelay);
    EXPECT_TRUE(Lumo::GameObjectPoolMgr::S()->HasPool("MahjongPool"));
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() != nullptr; }));
    EXPECT_EQ(Find<HomePanel>(), nullptr);

    ASSERT_TRUE(StepUntil([] { return Find<LogoPanel>() == nullptr; }));
    // Time is seen only at whole frames, at both the start and the end of the span, hence a
    // tolerance of two frames at 60 per second.
    EXPECT_NEAR(Engine::Time::time() - movedAt, LogoPanel::CloseDelay, 2.0f / 60.0f);
    // The splash timer's later request changes nothing.
    Step(120);
    EXPECT_NE(Find<GamePanel>(), nullptr);
    EXPECT_EQ(Find<HomePanel>(), nullptr);
}

TEST_F(ApplicationMgrTest, SavedLevelTwoOpensTheHomeScreenNotFromTheGame)
{
    // The level is saved in one world and read in the next. The reset between them makes the
    // application load it from storage, as a new process would.
    StartStore();
    SaveData::SetGameLevel(2);
    Engine::World::Reset();

    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<HomePanel>() != nullptr; }));
    EXPECT_FALSE(Find<HomePanel>()->fromGame());
    EXPECT_EQ(Find<GamePanel>(), nullptr);
}

// With slow frames the 1.5 s timer asks before the chain has ended: the splash still moves on once, at the chain's end.
TEST_F(ApplicationMgrTest, SlowChainMovesOnOnceAtItsEnd)
{
    Engine::Debug::Capture log;
    StartApp();
    // With frames of 0.4 s the 1.5 s timer is due at the fourth frame, 1.6 s, while the chain
    // still needs more frames.
    const float dt = 0.4f;
    ASSERT_TRUE(StepUntil([] { return Splash() && Splash()->hasOpen(); }, 5000, dt));
    const float openedAt = Engine::Time::time();
    ASSERT_TRUE(StepUntil([] { return Splash() && Splash()->toNext(); }, 100, dt));
    // The opposite of the first-run test: the delay has passed before the splash moves on, so the
    // timer's request came first and had to wait.
    EXPECT_GT(Engine::Time::time() - openedAt, LogoPanel::NextPanelDelay);
    EXPECT_TRUE(Lumo::GameObjectPoolMgr::S()->HasPool("MahjongPool"));
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() != nullptr; }, 5000, dt));
    ASSERT_TRUE(StepUntil([] { return Find<LogoPanel>() == nullptr; }, 5000, dt));
    // Looking for panels cannot tell one opening from two, so the log is checked as well.
    EXPECT_FALSE(log.Contains("Is Opened"));
}

// The step times are written at the Game flag, which the shipped mask 7 leaves out; with the flag set each one
// follows its step's own work, in order, measured from one start. The configuration asset sets the mask again at
// the framework step, so the flag is put back after every frame.
TEST_F(ApplicationMgrTest, StepTimesFollowTheirStepsWhenTheGameFlagIsOn)
{
    const int shipped = Lumo::Log::CurLogFlag();
    // The test means something only while the shipped mask lacks the flag; if the mask gains it,
    // this fails first.
    ASSERT_EQ(shipped & static_cast<int>(Lumo::Log::LogFlag::Game), 0);
    const int withGame = shipped | static_cast<int>(Lumo::Log::LogFlag::Game);
    Engine::Debug::Capture log;
    Lumo::Log::SetCurLogFlag(withGame);
    StartApp();
    for (int frame = 0; frame < 600 && !(Splash() && Splash()->initStarted()); ++frame)
    {
        Frame(1.0f / 60.0f);
        Lumo::Log::SetCurLogFlag(withGame);
    }
    Step(30);
    // The mask is static and would carry over to later tests. It is put back before the
    // assertions, since a failed ASSERT leaves the test at once.
    Lumo::Log::SetCurLogFlag(shipped);
    std::vector<std::string> order;
    std::vector<double> seconds;
    for (const Engine::LogLine& line : log.lines())
    {
        for (const char* mark : {"init app env cost:", "init framework cost:", "init third lib cost:", "[ABTest] init",
                                 "[AdsMgr] InstallerPackageName", "[MMKV] root dir"})
        {
            // rfind with position 0 tests for a prefix, so a mark in the middle of another message
            // does not count.
            if (line.message.rfind(mark, 0) != 0)
                continue;
            order.push_back(mark);
            if (line.message.find(" cost:") != std::string::npos)
                seconds.push_back(std::stod(line.message.substr(line.message.find(':') + 1)));
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"init app env cost:", "[MMKV] root dir", "[ABTest] init",
                                               "init framework cost:", "[AdsMgr] InstallerPackageName",
                                               "init third lib cost:"}));
    ASSERT_EQ(seconds.size(), 3u);
    // The times are running totals from one start, not the length of each step, so they may not
    // fall.
    EXPECT_LE(seconds[0], seconds[1]);
    EXPECT_LT(seconds[1], seconds[2]);
}

// Back from the background the music plays again when it is switched on and was stopped; never when it is off.
TEST_F(ApplicationMgrTest, ResumingRestartsTheMusicOnlyWhenItIsSwitchedOn)
{
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->hasOpen(); }));
    Step(60);
    const auto unit = Lumo::AudioMgr::S()->GetBGUnit();
    ASSERT_TRUE(unit && unit->audioSource());
    Engine::AudioSource* music = unit->audioSource();
    ASSERT_TRUE(music->isPlaying());

    Engine::Player::PostPause(true);
    Step(2);
    // Stopped by hand while in the background, so the music is known to be silent whatever the
    // pause itself did. Playing afterwards can then only come from the resume.
    music->Pause();
    Engine::Player::PostPause(false);
    Step(2);
    EXPECT_TRUE(music->isPlaying());

    // Switched off and stopped before the second pause, so the resume meets the same silent source
    // and only the setting differs.
    Lumo::AudioMgr::S()->SetIsMusicEnable(false);
    music->Pause();
    Engine::Player::PostPause(true);
    Step(2);
    Engine::Player::PostPause(false);
    Step(2);
    EXPECT_FALSE(music->isPlaying());
}

} // namespace
