// The home screen of a returning player: the entry fades with Play and Settings dead until the screen's fade has
// ended, the level label in the current language, one Play that opens the game screen and closes the home screen,
// Settings from home, and the road back from a finished board (Back, then Play) that deals the level afresh.
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingsPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;
using MainGame::HomePanel;
using MainGame::Manager::LevelMgr;

class HomePanelTest : public AppStartTest
{
protected:
    // A returning player on `level`: the splash opens the home screen; steps to the frame in which it opened.
    void StartOn(int level)
    {
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(level);
        Engine::World::Reset();
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Home() && Home()->hasOpen(); }, 5000, 1.0f / 600.0f));
        openedAt = Engine::Time::time();
    }

    static HomePanel* Home() { return Lumo::UIMgr::S()->FindPanel<HomePanel>(); }
    static GamePanel* Game() { return Lumo::UIMgr::S()->FindPanel<GamePanel>(); }
    template <class T>
    static T* Part(Lumo::AbstractPanel* panel, const char* path)
    {
        Engine::Transform* node = panel->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    static MyButton* Play() { return Part<MyButton>(Home(), "GameArea/+Play"); }
    static std::string Label() { return Part<Engine::Text>(Home(), "GameArea/+Play/+Level")->text(); }
    static void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    float openedAt = 0;
};

TEST_F(HomePanelTest, FadesInAndIgnoresPlayAndSettingsUntilItsFadeHasEnded)
{
    StartOn(12);
    auto* group = Home()->gameObject()->GetComponent<Engine::CanvasGroup>();
    auto* playGroup = Part<Engine::CanvasGroup>(Home(), "GameArea/+Play");
    EXPECT_LT(group->alpha(), 0.1f);
    EXPECT_FLOAT_EQ(playGroup->alpha(), 0.0f);

    Tap(*Part<MyButton>(Home(), "GameArea/+Settings"));
    Tap(*Play());
    EXPECT_FALSE(Home()->entered());
    EXPECT_EQ(Lumo::UIMgr::S()->FindPanel<MainGame::SettingsPanel>(), nullptr);
    EXPECT_FALSE(Home()->leaving());

    ASSERT_TRUE(StepUntil([] { return Home()->entered(); }));
    EXPECT_NEAR(Engine::Time::time() - openedAt, HomePanel::FadeTime, 2.0f / 60.0f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The Play button follows over the next 0.4 s.
    EXPECT_LT(playGroup->alpha(), 0.2f);
    Seconds(HomePanel::PlayFadeTime / 2);
    EXPECT_GT(playGroup->alpha(), 0.2f);
    EXPECT_LT(playGroup->alpha(), 0.9f);
    Seconds(HomePanel::PlayFadeTime / 2 + 0.05f);
    EXPECT_FLOAT_EQ(playGroup->alpha(), 1.0f);
}

TEST_F(HomePanelTest, LabelIsTheLocalisedLevelAndTheNumberAndFollowsTheLanguage)
{
    StartOn(12);
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    EXPECT_EQ(LevelMgr::S()->Level(), 12);
    EXPECT_EQ(Label(), i18n->GetCurrentLanguageStr(Lumo::LanguageDefine::Gamepage_Level) + " 12");
    i18n->ChangeLanguage(Lumo::AllLanguage::Russian);
    EXPECT_EQ(Label(), i18n->GetCurrentLanguageStr(Lumo::LanguageDefine::Gamepage_Level) + " 12");
    EXPECT_NE(Label(), "Level 12");
}

TEST_F(HomePanelTest, PlayOpensTheGameScreenOnceAndClosesHomeHalfASecondLater)
{
    StartOn(3);
    ASSERT_TRUE(StepUntil([] { return Home()->entered(); }));
    Tap(*Play());
    ASSERT_TRUE(Home()->leaving());
    const float tappedAt = Engine::Time::time();
    ASSERT_TRUE(StepUntil([] { return Game() != nullptr; }, 60));
    Engine::Ref<GamePanel> game = Game();
    // Taps while the home screen is leaving change nothing.
    Tap(*Play());
    Tap(*Part<MyButton>(Home(), "GameArea/+Settings"));
    ASSERT_TRUE(StepUntil([] { return Home() == nullptr; }, 60));
    EXPECT_NEAR(Engine::Time::time() - tappedAt, HomePanel::CloseDelay, 3.0f / 60.0f);
    EXPECT_EQ(Game(), game.Get());
    EXPECT_EQ(Lumo::UIMgr::S()->FindPanel<MainGame::SettingsPanel>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return Game()->gameState == GameState::Gaming; }));
    EXPECT_EQ(Game()->level(), 3);
    // Nothing else closes: the game screen stays.
    Seconds(1.0f);
    EXPECT_EQ(Game(), game.Get());
}

TEST_F(HomePanelTest, SettingsOpensTheSettingsDialogFromHome)
{
    StartOn(5);
    ASSERT_TRUE(StepUntil([] { return Home()->entered(); }));
    Tap(*Part<MyButton>(Home(), "GameArea/+Settings"));
    ASSERT_TRUE(StepUntil([] { return Lumo::UIMgr::S()->FindPanel<MainGame::SettingsPanel>() != nullptr; }, 60));
    EXPECT_EQ(Lumo::UIMgr::S()->FindPanel<MainGame::SettingsPanel>()->from(), 1);
}

// Back from a level whose board has ended (as after closing the revive dialog) leads home, and Play there deals the
// level again; Back from a board in play resumes that board.
TEST_F(HomePanelTest, PlayAfterAFinishedBoardDealsTheLevelAgain)
{
    StartOn(2);
    ASSERT_TRUE(StepUntil([] { return Home()->entered(); }));
    Tap(*Play());
    ASSERT_TRUE(StepUntil([] { return Game() && Game()->gameState == GameState::Gaming && Game()->entered(); }));
    const int dealt = Game()->board()->GetMahjongCount();

    for (bool finished : {false, true})
    {
        ASSERT_TRUE(TapFirstTakenPair(*Game()->board()));
        const int left = Game()->board()->GetMahjongCount();
        if (finished)
        {
            // The board's own end: the saved board is marked finished.
            std::optional<GameScripts::Model::BoardCache> cache = LevelMgr::S()->GetLeveCache();
            ASSERT_TRUE(cache);
            cache->finished = true;
            LevelMgr::S()->UpdateLevelCache(&*cache);
            Game()->UpdateGameState(GameState::Finished);
        }
        Tap(*Part<MyButton>(Game(), "GameArea/+Back"));
        ASSERT_TRUE(StepUntil([] { return Home() && Home()->entered() && !Game(); }));
        EXPECT_EQ(Label(), HomePanel::LevelLabel(2));
        Tap(*Play());
        ASSERT_TRUE(StepUntil([] { return Game() && Game()->gameState == GameState::Gaming && Game()->entered(); }));
        EXPECT_EQ(Game()->level(), 2);
        EXPECT_EQ(Game()->board()->GetMahjongCount(), finished ? dealt : left) << (finished ? "finished" : "in play");
    }
}

} // namespace
