// The game as a new player meets it, driven by pointer input only: the real first scene on a fresh data folder,
// both tutorial boards and levels 1 to 3 played by tapping the pairs the board offers as free, then a new process
// on the same data folder.
#include "Engine/Core/Screen.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;
using MainGame::Manager::LevelMgr;

// Plays through the same panels and buttons as a player. The test reads progress from the level
// manager, the recorded events and the saved data.
class EndToEndTest : public AppStartTest
{
protected:
    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    // Null when the path does not exist under the panel or the node has no button.
    static MyButton* ButtonOf(Lumo::AbstractPanel* panel, const char* path)
    {
        Engine::Transform* node = panel->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<MyButton>() : nullptr;
    }
    // Counts exact name matches in the whole firebase file; each comparison adds 0 or 1.
    static int EventCount(const std::string& name)
    {
        int count = 0;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath("firebase"));
        for (std::string line; std::getline(in, line);)
            count += nlohmann::json::parse(line).at("name").get<std::string>() == name;
        return count;
    }

    // Plays until the level manager stands on `untilLevel` (past the tutorial) with its board in play.
    void PlayUntil(int untilLevel)
    {
        // Each pass does one thing: taps a result screen's button, taps a pair, or runs a frame.
        // Panels are looked up again every time because they open and close between passes, and
        // the limit turns a game that is stuck into a failure.
        for (int step = 0; step < 20000; ++step)
        {
            LevelMgr* levels = LevelMgr::S();
            GamePanel* game = Find<GamePanel>();
            // Result screens are handled before the board, so no tile is tapped while one is open.
            if (auto* succeed = Find<MainGame::SucceedPanel>(); succeed && succeed->hasOpen())
            {
                Tap(*ButtonOf(succeed, "Content/+Next"));
                continue;
            }
            Lumo::AbstractPanel* failed = Find<MainGame::GameFailedPanel>();
            // Either failure screen may appear; both have the restart button at the same path.
            if (!failed)
                failed = Find<MainGame::NewGameFailedPanel>();
            if (failed && failed->hasOpen())
            {
                Tap(*ButtonOf(failed, "Content/Content/+Restart"));
                continue;
            }
            const bool playing = game && game->gameState == GameState::Gaming && game->board()->IsCanShuffle();
            // Checked before the tap, so the board of `untilLevel` is left untouched: with 4,
            // levels 1 to 3 are played. The guide check is needed because the level number alone
            // does not show that the tutorial is over.
            if (playing && levels->Level() == untilLevel && !levels->IsGuideLevel())
                return;
            // With no pair to tap, a frame has to run, otherwise animations would not advance and
            // the loop would use up its passes.
            if (!playing || !TapFirstTakenPair(*game->board()))
                Frame(1.0f / 60.0f);
        }
        GamePanel* game = Find<GamePanel>();
        // FAIL leaves only this helper, so the message carries the state needed to see where play
        // stopped.
        FAIL() << "stuck at level " << LevelMgr::S()->Level() << " step " << LevelMgr::S()->GuideLevel()
               << (game ? " state " + std::to_string(static_cast<int>(game->gameState)) + " tiles " +
                              std::to_string(game->board()->GetMahjongCount()) + " pairs " +
                              std::to_string(game->board()->CanMergeGroups().size())
                        : " no game screen")
               << (Find<MainGame::SucceedPanel>() ? " success screen" : "");
    }
};

TEST_F(EndToEndTest, TutorialAndThreeLevelsThenTheSavedProgressAfterARestart)
{
    Engine::Screen::SetSize(1080, 1920);
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->gameState == GameState::Gaming; }));
    EXPECT_EQ(LevelMgr::S()->GuideLevel(), 1);

    PlayUntil(4);
    EXPECT_EQ(EventCount("Guide_First_End"), 1);
    EXPECT_EQ(EventCount("Guide_Second_End"), 1);
    // One success per numbered level; the two tutorial boards have their own events and are not
    // counted here.
    EXPECT_EQ(EventCount("Game_Level_Suc"), 3);
    EXPECT_EQ(SaveData::GameLevel(), 4);

    Settle();
    // The reset drops everything in memory while the data folder stays, so the level below can
    // only come from what was saved.
    Engine::World::Reset();
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
    EXPECT_EQ(LevelMgr::S()->Level(), 4);
    const std::string label = Find<MainGame::HomePanel>()
                                  ->transform()
                                  ->Find("GameArea/+Play/+Level")
                                  ->gameObject()
                                  ->GetComponent<Engine::Text>()
                                  ->text();
    EXPECT_EQ(label, MainGame::HomePanel::LevelLabel(4));
    // With level 4 saved, start-up leads to the home screen and not straight onto a board, as it
    // did on the fresh install.
    EXPECT_EQ(Find<GamePanel>(), nullptr);
}

} // namespace
