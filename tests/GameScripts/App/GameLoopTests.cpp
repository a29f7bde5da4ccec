// The whole game loop as one new player plays it, by pointer taps only: the real first scene on a fresh data
// folder, both tutorial boards, levels 1 to 20 won through their end screens (the rate-us dialog after level 9,
// the gift page after level 10, the scene-change screen at the end of the first scene), one level stranded and
// revived with an owned shuffle, another stranded and restarted, the language changed in the settings, and a new
// process on the same folder that resumes the board left in progress. Screens are saved as game-loop-*.png in the
// test temp folder.
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/PlayFixture.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/Components/Succeed/RewardPage.h"
#include "GameScripts/UIModule/UIPanels/Dialog/LanguagePanel/LanguagePanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Ads/AdOverlay.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace PlayFixture;
using MainGame::HomePanel;
using MainGame::RateUsPanel;
using MainGame::ScenePanel;
using MainGame::SucceedPanel;
using MainGame::Manager::LevelMgr;

// The last level of the first scene in the scene list of a new player's group.
constexpr int kFirstSceneEnd = 20;
// Dead ends are sought from here on, after the gift of level 10.
constexpr int kFirstStrandLevel = 11;

class GameLoopTest : public PlayTest
{
protected:
    void TearDown() override
    {
        PlayTest::TearDown();
        Engine::Render::Graphics::SetRenderer(nullptr);
    }

    // The screen as drawn now, saved as game-loop-<name>.png in the test temp folder.
    static void Screenshot(const std::string& name)
    {
        auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
        ASSERT_TRUE(renderer);
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Step(2);
        const std::string path = testing::TempDir() + "game-loop-" + name + ".png";
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        Engine::Render::Graphics::SetRenderer(nullptr);
        std::printf("screenshot: %s\n", path.c_str());
    }

    static HomePanel* Home()
    {
        HomePanel* home = Find<HomePanel>();
        return home && home->hasOpen() ? home : nullptr;
    }
    static SucceedPanel* Succeed()
    {
        SucceedPanel* succeed = Find<SucceedPanel>();
        return succeed && succeed->hasOpen() ? succeed : nullptr;
    }
    static int Count(const std::string& name) { return static_cast<int>(Events(name).size()); }
    static std::string TextOf(const Engine::Component& panel, const std::string& path)
    {
        Engine::Transform* node = panel.transform()->Find(path);
        Engine::Text* text = node ? node->gameObject()->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }

    // Taps a button once it answers: enabled, and past the entrance of its screen.
    static void TapWhenReady(MyButton* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(StepUntil([&] { return button->IsInteractable(); }, 600));
        Step(30);
        Tap(*button);
    }
    // A shown ad closes itself when headless; the game is paused under it.
    static void WaitOutAd()
    {
        ASSERT_TRUE(StepUntil([] { return !Sdk::Ads::AdOverlay::Current(); }, 1200));
    }

    // The unmatched tiles as (layer, row, column, face), in order.
    static std::vector<std::tuple<int, int, int, int>> Tiles()
    {
        std::vector<std::tuple<int, int, int, int>> tiles;
        for (const auto& [key, layer] : Find<GamePanel>()->board()->Items())
            for (const Engine::Ref<MahjongItem>& tile : layer)
                if (tile && !tile->Merged())
                    tiles.emplace_back(tile->Layer(), tile->Row(), tile->Col(), tile->IconId());
        std::sort(tiles.begin(), tiles.end());
        return tiles;
    }

    static bool PlayingLevel(int level)
    {
        return Playing() && !LevelMgr::S()->IsGuideLevel() && Find<GamePanel>()->level() == level &&
               Find<GamePanel>()->entered();
    }

    // From the success screen (open) through Next to the next board, by the gift page on a tenth level and the
    // scene-change screen at the end of a scene.
    void LeaveSuccessScreen(int level)
    {
        SucceedPanel* succeed = Succeed();
        ASSERT_NE(succeed, nullptr);
        ASSERT_EQ(succeed->level(), level);
        MainGame::RewardPage* gift = succeed->rewardPage();
        if (level % 10 == 0)
        {
            ASSERT_TRUE(StepUntil([&] { return gift->gameObject()->activeSelf(); }, 600)) << "no gift at " << level;
            const int shuffles = UserMgr::S()->Shuffle();
            const int hints = UserMgr::S()->Hint();
            ASSERT_TRUE(StepUntil([&] { return !gift->animing(); }, 600));
            TapWhenReady(ButtonNamed(*gift, "Collect"));
            ASSERT_TRUE(StepUntil([&] { return !gift->gameObject()->activeSelf(); }, 120));
            EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles + 2);
            EXPECT_EQ(UserMgr::S()->Hint(), hints + 2);
        }
        MyButton* next = ButtonNamed(*succeed, "+Next");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(StepUntil([&] { return next->IsInteractable(); }, 600));
        EXPECT_FALSE(gift->gameObject()->activeSelf()) << "gift page at " << level;
        EXPECT_EQ(succeed->toNextScene(), level == kFirstSceneEnd);
        Tap(*next);
        if (level == kFirstSceneEnd)
        {
            ASSERT_TRUE(StepUntil([] { return Find<ScenePanel>() && Find<ScenePanel>()->hasOpen(); }, 120));
            ASSERT_TRUE(StepUntil([] { return !Succeed(); }, 120));
            Step(60);
            EXPECT_EQ(TextOf(*Find<ScenePanel>(), "Content/Level/+Level"), "Levels 21-50");
            Screenshot("scene-change");
            TapWhenReady(ButtonNamed(*Find<ScenePanel>(), "+Continue"));
        }
        ASSERT_TRUE(StepUntil([&] { return PlayingLevel(level + 1) || Sdk::Ads::AdOverlay::Current(); }));
        WaitOutAd();
        ASSERT_TRUE(StepUntil([&] { return PlayingLevel(level + 1); }));
        EXPECT_EQ(Find<ScenePanel>(), nullptr);
    }

    // Wins the level on the board: the rate-us dialog after level 9 (dismissed by its X), else the success screen.
    // Towards a dead end the level may be won all the same (the deal is random); with the revive dialog open it
    // stops there.
    void PlayLevel(int level, Goal goal = Goal::Clear)
    {
        ASSERT_TRUE(PlayingLevel(level));
        const int wins = Count("Game_Level_Suc");
        const int asked = Count("game_interstitial_ad_prepare");
        PlayTowards(goal);
        if (goal == Goal::Strand && ReviveDialog())
            return;
        ASSERT_TRUE(StepUntil([] { return Succeed() || Find<RateUsPanel>() || Sdk::Ads::AdOverlay::Current(); }, 300));
        EXPECT_EQ(Count("Game_Level_Suc"), wins + 1);
        // Interstitials start at level 10; the first of the run is shown at once.
        if (level <= 10)
        {
            EXPECT_EQ(Count("game_interstitial_ad_prepare"), asked + (level == 10)) << "after level " << level;
        }
        WaitOutAd();
        if (level == 9)
        {
            ASSERT_TRUE(StepUntil([] { return Find<RateUsPanel>() && Find<RateUsPanel>()->hasOpen(); }, 120));
            EXPECT_EQ(Find<SucceedPanel>(), nullptr);
            TapWhenReady(ButtonNamed(*Find<RateUsPanel>(), "+Close"));
            EXPECT_EQ(Count("Review_Pop_Close"), 1);
        }
        ASSERT_TRUE(StepUntil([] { return Succeed() != nullptr; }, 300)) << "no success screen after " << level;
        EXPECT_EQ(TextOf(*Succeed(), "Content/Center/+Score"), std::to_string(Find<GamePanel>()->board()->Score()))
            << "level " << level;
        ASSERT_TRUE(StepUntil([] { return !Find<RateUsPanel>(); }, 60));
        LeaveSuccessScreen(level);
    }

    // Plays levels from `first` on towards a dead end until one strands (at most up to `last`); the revive dialog
    // is open after it on `stranded`.
    void StrandFrom(int first, int last, int& stranded)
    {
        for (stranded = first; stranded <= last; ++stranded)
        {
            ASSERT_NO_FATAL_FAILURE(PlayLevel(stranded, Goal::Strand));
            if (ReviveDialog())
                break;
        }
        ASSERT_NE(ReviveDialog(), nullptr) << "no dead end from level " << first << " to " << last;
        ASSERT_GT(Find<GamePanel>()->board()->GetMahjongCount(), 2);
        Step(30); // the dialog's pop-in
    }
};

TEST_F(GameLoopTest, ANewPlayerPlaysTheFirstSceneChangesTheLanguageAndResumesAfterARestart)
{
    Engine::Screen::SetSize(1080, 1920);
    ABTestMgr::S()->SetRandomSource([] { return 0.05f; });
    StartApp();

    // A new install goes from the splash straight to the first tutorial board.
    ASSERT_TRUE(StepUntil([] { return Find<GamePanel>() && Find<GamePanel>()->gameState == GameState::Gaming; }));
    EXPECT_EQ(Find<HomePanel>(), nullptr);
    ASSERT_TRUE(LevelMgr::S()->IsGuideLevel());
    for (int step = 0; step < 3000 && !PlayingLevel(1); ++step)
        if (!Playing() || !LevelMgr::S()->IsGuideLevel() || !TapFirstTakenPair(*Find<GamePanel>()->board()))
            Frame(1.0f / 60.0f);
    ASSERT_TRUE(PlayingLevel(1));
    EXPECT_EQ(Count("Guide_First_End"), 1);
    EXPECT_EQ(Count("Guide_Second_End"), 1);
    EXPECT_EQ(Count("Game_Level_Suc"), 0);

    for (int level = 1; level <= 10; ++level)
        ASSERT_NO_FATAL_FAILURE(PlayLevel(level));
    EXPECT_EQ(Count("Ending_Gift_Page_Show"), 1);
    EXPECT_EQ(Count("Review_Pop_Show"), 1);
    EXPECT_EQ(UserMgr::S()->Hint(), Constants::InitGiveHintCount + 2);
    const int shuffles = UserMgr::S()->Shuffle();
    ASSERT_EQ(shuffles, Constants::InitGiveShuffleCount + 2);

    // Stranded, then revived with a shuffle the player owns: the board plays on to the win.
    int revived = 0;
    ASSERT_NO_FATAL_FAILURE(StrandFrom(kFirstStrandLevel, kFirstSceneEnd - 2, revived));
    ASSERT_NE(Find<MainGame::NewGameFailedPanel>(), nullptr); // the layout of a new player's group
    const int left = Find<GamePanel>()->board()->GetMahjongCount();
    Tap(*ButtonNamed(*ReviveDialog(), "+Shuffle"));
    ASSERT_TRUE(StepUntil([] { return !ReviveDialog() && Playing(); }));
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles - 1);
    EXPECT_EQ(Find<GamePanel>()->board()->GetMahjongCount(), left);
    EXPECT_FALSE(Find<GamePanel>()->board()->CanMergeGroups().empty());
    EXPECT_EQ(Count("User_Revive"), 1);
    EXPECT_EQ(Count("Game_Level_Fail"), 0);
    ASSERT_NO_FATAL_FAILURE(PlayLevel(revived));
    {
        const auto wins = Events("Game_Level_Suc");
        EXPECT_EQ(Param(wins.back(), "level"), revived);
        EXPECT_EQ(Param(wins.back(), "shuffle"), 1);
        EXPECT_EQ(Param(wins.back(), "seed"), 0);
    }

    // Stranded again and restarted: the failed attempt is reported, a new deal is won.
    int restarted = 0;
    ASSERT_NO_FATAL_FAILURE(StrandFrom(revived + 1, kFirstSceneEnd - 1, restarted));
    const int total = LevelMgr::S()->LevelInfo().count;
    const int stranded = Find<GamePanel>()->board()->GetMahjongCount();
    Tap(*ButtonNamed(*ReviveDialog(), "+Restart"));
    ASSERT_TRUE(StepUntil([&] { return !ReviveDialog() && PlayingLevel(restarted); }));
    WaitOutAd();
    {
        const auto fails = Events("Game_Level_Fail");
        ASSERT_EQ(fails.size(), 1u);
        EXPECT_EQ(Param(fails[0], "level"), restarted);
        EXPECT_EQ(Param(fails[0], "step"), (total - stranded) / 2);
        EXPECT_EQ(Param(fails[0], "Death_Count"), 0);
        EXPECT_EQ(Param(fails[0], "shuffle"), 0);
    }
    EXPECT_EQ(LevelMgr::S()->LevelCache().seed, 1);
    ASSERT_TRUE(StepUntil([&] { return Find<GamePanel>()->board()->GetMahjongCount() == total && Playing(); }));
    ASSERT_NO_FATAL_FAILURE(PlayLevel(restarted));
    {
        const auto wins = Events("Game_Level_Suc");
        EXPECT_EQ(Param(wins.back(), "level"), restarted);
        EXPECT_EQ(Param(wins.back(), "seed"), LevelMgr::S()->LevelInfo().seeds.empty() ? 0 : 1);
    }

    for (int level = restarted + 1; level <= kFirstSceneEnd; ++level)
        ASSERT_NO_FATAL_FAILURE(PlayLevel(level));
    EXPECT_EQ(Count("Background_Change_Show"), 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Show"), 2);
    EXPECT_EQ(Count("Review_Pop_Show"), 1);

    // Home by the game screen's Back, then Settings -> Language -> Russian: the home screen's texts follow.
    const int next = kFirstSceneEnd + 1;
    TapWhenReady(ButtonNamed(*Find<GamePanel>(), "+Back"));
    ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered() && !Find<GamePanel>(); }));
    EXPECT_EQ(TextOf(*Home(), "GameArea/+Play/+Level"), "Level 21");
    TapWhenReady(ButtonNamed(*Home(), "+Settings"));
    ASSERT_TRUE(
        StepUntil([] { return Find<MainGame::SettingsPanel>() && Find<MainGame::SettingsPanel>()->hasOpen(); }));
    TapWhenReady(ButtonNamed(*Find<MainGame::SettingsPanel>(), "+Language"));
    ASSERT_TRUE(
        StepUntil([] { return Find<MainGame::LanguagePanel>() && Find<MainGame::LanguagePanel>()->hasOpen(); }));
    MyButton* russian = nullptr;
    for (const auto& item : Find<MainGame::LanguagePanel>()->items)
        if (item->language == Lumo::AllLanguage::Russian)
            russian = item->button.Get();
    ASSERT_NE(russian, nullptr);
    const Engine::Vector2 at = ScreenOf(*russian);
    EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920) << "Russian off screen at " << at.x << "," << at.y;
    TapWhenReady(russian);
    EXPECT_EQ(Lumo::I18NMgr::S()->language(), Lumo::AllLanguage::Russian);
    TapWhenReady(ButtonNamed(*Find<MainGame::LanguagePanel>(), "+Close"));
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::SettingsPanel>() && !Find<MainGame::LanguagePanel>(); }));
    TapWhenReady(ButtonNamed(*Find<MainGame::SettingsPanel>(), "+Close"));
    ASSERT_TRUE(StepUntil([] { return !Find<MainGame::SettingsPanel>() && !Find<MainGame::MaskPanel>(); }));
    EXPECT_EQ(TextOf(*Home(), "GameArea/+Play/+Level"), "Уровень 21");
    Screenshot("home-ru");

    // A board left in progress when the process ends.
    TapWhenReady(ButtonNamed(*Home(), "+Play"));
    ASSERT_TRUE(StepUntil([&] { return PlayingLevel(next); }));
    for (int pair = 0; pair < 3; ++pair)
        ASSERT_TRUE(StepUntil([] { return Playing() && TapTowards(Goal::Clear); }, 120));
    ASSERT_TRUE(StepUntil([] { return Playing(); }, 120));
    const auto inProgress = Tiles();
    const int score = Find<GamePanel>()->board()->Score();
    const int hints = UserMgr::S()->Hint();
    const int owned = UserMgr::S()->Shuffle();

    // The player leaves the game (in the background the engine writes its preferences) and the system ends the
    // process; a new one starts on the same folder.
    Engine::Player::PostPause(true);
    Step(2);
    Settle();
    Engine::World::Reset();
    StartApp();
    ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered(); }));
    EXPECT_EQ(Find<GamePanel>(), nullptr);
    EXPECT_EQ(Lumo::I18NMgr::S()->language(), Lumo::AllLanguage::Russian);
    EXPECT_EQ(TextOf(*Home(), "GameArea/+Play/+Level"), "Уровень 21");
    EXPECT_EQ(UserMgr::S()->Hint(), hints);
    EXPECT_EQ(UserMgr::S()->Shuffle(), owned);
    TapWhenReady(ButtonNamed(*Home(), "+Play"));
    ASSERT_TRUE(StepUntil([&] { return PlayingLevel(next); }));
    EXPECT_EQ(Tiles(), inProgress);
    EXPECT_EQ(Find<GamePanel>()->board()->Score(), score);
    Screenshot("game-resumed-ru");

    // The resumed board plays on to its win, its score counted on from the saved one.
    ASSERT_NO_FATAL_FAILURE(PlayLevel(next));
    const auto wins = Events("Game_Level_Suc");
    EXPECT_EQ(Param(wins.back(), "level"), next);
    EXPECT_GT(Param(wins.back(), "score").get<int>(), score);
}

} // namespace
