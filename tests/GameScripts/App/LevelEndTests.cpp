// The ends of packaged levels on the real screens, reached by taps: the rate-us dialog in place of the
// interstitial and the success screen, the whole score on the success screen, the revive layout by A/B group, a
// restart with its analytics, and a restart on a tutorial board.
#include "Engine/Core/Debug.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/App/PlayFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

namespace
{

using namespace PlayFixture;
using MainGame::Manager::LevelMgr;

class LevelEndTest : public PlayTest
{
protected:
    // The interstitial request of a level end, as the ad facade logs it.
    static bool InterstitialAsked(const Engine::Debug::Capture& log)
    {
        return log.Contains("ShowInterstitial") || log.Contains("Interstitial 间隔时间");
    }
    static int Count(const std::string& name) { return static_cast<int>(Events(name).size()); }
};

TEST_F(LevelEndTest, AWinOfLevelNineBeforeRatingOpensOnlyTheRateUsDialog)
{
    OpenLevelFromHome(9);
    Engine::Debug::Capture log;
    PlayTowards(Goal::Clear);
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::RateUsPanel>() != nullptr; }, 300));
    Step(120);
    EXPECT_EQ(Find<MainGame::SucceedPanel>(), nullptr);
    EXPECT_FALSE(InterstitialAsked(log));
    EXPECT_EQ(Count("Game_Level_Suc"), 1);
}

TEST_F(LevelEndTest, AWinOfLevelTenAsksForTheInterstitialAndOpensTheSuccessScreen)
{
    OpenLevelFromHome(10);
    Engine::Debug::Capture log;
    PlayTowards(Goal::Clear);
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::SucceedPanel>() != nullptr; }, 300));
    EXPECT_EQ(Find<MainGame::RateUsPanel>(), nullptr);
    EXPECT_TRUE(InterstitialAsked(log));
}

// The last pair's score count-up can still run when the win is reported: the success screen shows the whole score.
TEST_F(LevelEndTest, TheSuccessScreenShowsTheWholeScoreOfTheLevel)
{
    OpenLevelFromHome(4); // ends on a count-up still running under the look-ahead's choices
    PlayTowards(Goal::Clear);
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::SucceedPanel>() != nullptr; }, 300));
    const auto wins = Events("Game_Level_Suc");
    ASSERT_EQ(wins.size(), 1u);
    const int score = Find<GamePanel>()->board()->Score();
    EXPECT_EQ(Param(wins[0], "score"), score);
    EXPECT_EQ(Find<MainGame::SucceedPanel>()
                  ->transform()
                  ->Find("Content/Center/+Score")
                  ->gameObject()
                  ->GetComponent<Engine::Text>()
                  ->text(),
              std::to_string(score));
}

// Level 64 strands deterministically under the look-ahead's choices.
constexpr int kStrandedLevel = 64;

TEST_F(LevelEndTest, NoMovesOpensTheDefaultReviveLayoutOutsideGroupTwo)
{
    OpenLevelFromHome(kStrandedLevel);
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 1);
    PlayTowards(Goal::Strand);
    ASSERT_NE(ReviveDialog(), nullptr);
    EXPECT_NE(Find<MainGame::GameFailedPanel>(), nullptr);
    EXPECT_EQ(Find<MainGame::NewGameFailedPanel>(), nullptr);
}

// Group 2 of "TEST_Fail": the other layout; its restart reports the attempt, deals the next seed, and the win that
// follows reports the restart count, read after the level record has moved on to the next level.
TEST_F(LevelEndTest, GroupTwoRevivesInTheOtherLayoutWhoseRestartIsReportedThroughToTheWin)
{
    OpenLevelFromHome(kStrandedLevel);
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 2);
    const int total = LevelMgr::S()->LevelInfo().count;
    const int real = LevelMgr::S()->LevelInfo().real;
    PlayTowards(Goal::Strand);
    ASSERT_NE(ReviveDialog(), nullptr);
    ASSERT_NE(Find<MainGame::NewGameFailedPanel>(), nullptr);
    EXPECT_EQ(Find<MainGame::GameFailedPanel>(), nullptr);
    const int left = Find<GamePanel>()->board()->GetMahjongCount();
    const int score = Find<GamePanel>()->board()->Score();

    MyButton* restart = ButtonNamed(*ReviveDialog(), "+Restart");
    ASSERT_NE(restart, nullptr);
    Step(30); // the dialog's pop-in
    Tap(*restart);
    ASSERT_TRUE(StepUntil([] { return !ReviveDialog() && Playing(); }));
    const auto fails = Events("Game_Level_Fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(Param(fails[0], "seed"), 0);
    EXPECT_EQ(Param(fails[0], "step"), (total - left) / 2);
    EXPECT_FLOAT_EQ(Param(fails[0], "per").get<float>(), float(total - left) / float(total));
    EXPECT_GT(Param(fails[0], "time").get<float>(), 0.0f);
    EXPECT_EQ(Param(fails[0], "Death_Count"), 0);
    EXPECT_EQ(Param(fails[0], "score"), score);
    EXPECT_EQ(Param(fails[0], "shuffle"), 0);
    EXPECT_EQ(Param(fails[0], "hint"), 0);
    EXPECT_EQ(Param(fails[0], "real"), real);
    EXPECT_EQ(Param(fails[0], "level"), kStrandedLevel);
    EXPECT_EQ(LevelMgr::S()->LevelCache().seed, 1);
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>()->board()->GetMahjongCount() > 0 && Playing(); }));
    Step(60); // the new deal's entrance
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), total);

    PlayTowards(Goal::Clear);
    ASSERT_NE(Find<MainGame::SucceedPanel>(), nullptr);
    const auto wins = Events("Game_Level_Suc");
    ASSERT_EQ(wins.size(), 1u);
    const GameScripts::Model::LevelInfo& next = LevelMgr::S()->LevelInfo();
    EXPECT_EQ(Param(wins[0], "seed"), next.seeds.empty() ? 0 : 1);
    EXPECT_EQ(Param(wins[0], "real"), next.real);
    EXPECT_EQ(Param(wins[0], "score"), Find<GamePanel>()->board()->Score());
    EXPECT_GT(Param(wins[0], "time").get<float>(), 0.0f);
    EXPECT_EQ(Param(wins[0], "shuffle"), 0);
    EXPECT_EQ(Param(wins[0], "hint"), 0);
}

// A restart on a tutorial board (the revive dialog's restart sends the event) is not reported as a failed level,
// but it still counts and deals the board again.
TEST_F(LevelEndTest, ARestartOnATutorialBoardCountsWithoutTheFailEvent)
{
    Engine::Screen::SetSize(1080, 1920);
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->entered() && Playing(); }));
    ASSERT_TRUE(LevelMgr::S()->IsGuideLevel());
    const int tiles = Find<GamePanel>()->board()->GetMahjongCount();
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::GameFailed);
    Step(60);
    ASSERT_TRUE(StepUntil([] { return Playing(); }));
    EXPECT_EQ(Count("Game_Level_Fail"), 0);
    EXPECT_EQ(LevelMgr::S()->LevelCache().seed, 1);
    EXPECT_TRUE(LevelMgr::S()->IsGuideLevel());
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), tiles);
}

} // namespace
