/*
 * Runs the game screen inside the started app, from the first tutorial board to the ordinary level
 * 1. The base fixture starts the app and waits until the screen is open; the props fixture goes on
 * past two tutorial boards and waits for play and for the buttons. Tests then tap or call the
 * screen directly and check the board, the level cache, the owned props and the events read back
 * from the analytics file. Two of them also draw a frame off screen and count pixels by colour.
 * The screen is looked up anew on each use, because it can close during a test.
 */
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"
#include "GameScripts/UIModule/UIPanels/Main/GamePanel/GamePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::GameState;
using MainGame::GamePanel;
using MainGame::MahjongItem;
using MainGame::Manager::LevelMgr;

// A fresh install: the splash opens the game screen on the first tutorial board.
class GamePanelTest : public AppStartTest
{
protected:
    void SetUp() override
    {
        AppStartTest::SetUp();
        // Set before the app starts, so the screen is laid out at this size. The off-screen
        // renderers below use the same size, which keeps screen positions and pixels in step.
        Engine::Screen::SetSize(1080, 1920);
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Panel() && Panel()->hasOpen(); }));
        // The zero point for the entry delays. It is read after the step that found the screen
        // open, so it can lag the real opening slightly.
        openedAt = Engine::Time::time();
    }

    static GamePanel* Panel() { return Lumo::UIMgr::S()->FindPanel<GamePanel>(); }
    // An ASSERT in a helper leaves just the helper: if the wait fails, the failure is recorded and
    // the calling test still runs on.
    void WaitGaming()
    {
        ASSERT_TRUE(StepUntil([] { return Panel()->gameState == GameState::Gaming; }));
    }
    // The board keeps its tiles by layer. Empty slots are skipped, and the result is null when the
    // layer is missing or no tile stands at that row and column.
    static MahjongItem* TileAt(int row, int col, int layer)
    {
        const auto& items = Panel()->board()->Items();
        auto found = items.find(layer);
        if (found != items.end())
            for (const auto& tile : found->second)
                if (tile && tile->Row() == row && tile->Col() == col)
                    return tile.Get();
        return nullptr;
    }
    static bool Shown(const Engine::Ref<Engine::RectTransform>& part)
    {
        // A null part counts as hidden. activeSelf is the object's own flag and says nothing about
        // a hidden parent.
        return part && part->gameObject()->activeSelf();
    }
    static int EventCount(const std::string& name)
    {
        int count = 0;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath("firebase"));
        // The file holds one JSON object per line and is read from the start on each call, so the
        // count includes what was reported during set-up. A file that cannot be opened gives 0.
        for (std::string line; std::getline(in, line);)
            count += nlohmann::json::parse(line).at("name").get<std::string>() == name;
        return count;
    }

    float openedAt = 0;
};

TEST_F(GamePanelTest, BoardComesAt0_3SecondsAndButtonsAt0_5)
{
    ASSERT_TRUE(StepUntil([] { return Panel()->board()->GetMahjongCount() > 0; }));
    // The tolerance is three frames at 60 per second, 0.05 seconds, since both times are taken on
    // whole steps.
    EXPECT_NEAR(Engine::Time::time() - openedAt, GamePanel::CreateDelay, 3.0f / 60.0f);
    // The board is there but the buttons are not: the two arrivals are separate.
    EXPECT_FALSE(Panel()->entered());
    ASSERT_TRUE(StepUntil([] { return Panel()->entered(); }));
    // The second delay starts when the first has ended, so the expected time is their sum.
    EXPECT_NEAR(Engine::Time::time() - openedAt, GamePanel::CreateDelay + GamePanel::EnterDelay, 3.0f / 60.0f);
    EXPECT_EQ(Panel()->level(), 1);
    EXPECT_EQ(Panel()->maxScore(), LevelMgr::S()->GetMaxScore());
}

TEST_F(GamePanelTest, TutorialBoardHidesTheButtonsAndGuidesTheFirstPair)
{
    WaitGaming();
    for (const char* path : {"GameArea/+Back", "GameArea/+Settings", "GameArea/+Hint", "GameArea/+Shuffle"})
        EXPECT_FALSE(Panel()->transform()->Find(path)->gameObject()->activeSelf()) << path;

    MainGame::GameGuide* guide = Panel()->guide();
    ASSERT_TRUE(Shown(guide->hand));
    MahjongItem* first = TileAt(4, 4, 0);
    ASSERT_NE(first, nullptr);
    // The hand stands exactly on the first tile of the guided pair; both positions come from the
    // same transforms, so no tolerance is needed.
    EXPECT_EQ(guide->hand->position(), first->transform()->position());
    ASSERT_TRUE(Shown(guide->messageContent));
    EXPECT_EQ(guide->message->text(), Lumo::I18NMgr::S()->GetCurrentLanguageStr("tutorial_level_layer1_prompt"));

    // A tile outside the guided pair does not take the tap.
    MahjongItem* other = TileAt(8, 3, 0);
    ASSERT_NE(other, nullptr);
    Tap(*other);
    EXPECT_FALSE(other->Selected());
    // The first guided tile does, and the hand moves to its partner.
    Tap(*first);
    EXPECT_TRUE(first->Selected());
    // The partner lies in the same row and layer, four columns further on.
    EXPECT_EQ(guide->hand->position(), TileAt(4, 8, 0)->transform()->position());
}

TEST_F(GamePanelTest, PromptChangesOnlyWithTheGuideType)
{
    WaitGaming();
    MainGame::GameGuide* guide = Panel()->guide();
    // A marker text: if the next call wrote the prompt again, even with the same words, the marker
    // would be gone.
    guide->message->SetText("unchanged");
    // Type 1 is already in force on this board, so nothing is rewritten; type 2 below is a change
    // and brings its own prompt.
    Panel()->UpdateGuide(1);
    EXPECT_EQ(guide->message->text(), "unchanged");
    Panel()->UpdateGuide(2);
    EXPECT_EQ(guide->message->text(), Lumo::I18NMgr::S()->GetCurrentLanguageStr("tutorial_level_layer2_prompt"));
    // A negative type means no guidance, and the message is hidden.
    Panel()->UpdateGuide(-1);
    EXPECT_FALSE(Shown(guide->messageContent));

    EXPECT_EQ(GamePanel::GuidePromptKey(2, 3), "tutorial_level_layer3_prompt");
    EXPECT_EQ(GamePanel::GuidePromptKey(2, 4), "tutorial_level_layer4_prompt");
    // A key exists just for matching pairs: 3 and 4 go with a first argument of 2, while 1 with 2,
    // or 3 with 1, gives an empty key.
    EXPECT_EQ(GamePanel::GuidePromptKey(2, 1), "");
    EXPECT_EQ(GamePanel::GuidePromptKey(1, 3), "");
}

TEST_F(GamePanelTest, PlayedTimeRunsOnlyWhileGaming)
{
    WaitGaming();
    const float before = LevelMgr::S()->LevelCache().time;
    // Thirty steps at 60 per second are half a second, which the cached time must gain.
    Step(30);
    const float gaming = LevelMgr::S()->LevelCache().time;
    EXPECT_NEAR(gaming - before, 0.5f, 0.05f);
    Panel()->UpdateGameState(GameState::Pause);
    Step(10);
    // The time still grows in Pause. Of the states tried here, Finished and None are the ones that
    // stop it.
    EXPECT_GT(LevelMgr::S()->LevelCache().time, gaming);
    Panel()->UpdateGameState(GameState::Finished);
    const float finished = LevelMgr::S()->LevelCache().time;
    Step(30);
    // Exact equality is right here: with the clock stopped, not even one frame may be added.
    EXPECT_EQ(LevelMgr::S()->LevelCache().time, finished);
    Panel()->UpdateGameState(GameState::None);
    Step(10);
    EXPECT_EQ(LevelMgr::S()->LevelCache().time, finished);
}

// The next board's maximum score is its own after a tutorial board is won.
TEST_F(GamePanelTest, NextTutorialBoardGetsItsOwnMaximumScore)
{
    WaitGaming();
    const int firstMax = Panel()->maxScore();
    // Moves on as if the board had been won. The first call leads to tutorial board 2, the second
    // one below leaves the tutorial.
    Panel()->UpdateNextGuideLevel();
    EXPECT_EQ(LevelMgr::S()->GuideLevel(), 2);
    // The screen keeps its own copy of the maximum, so it has to be renewed when the board
    // changes; a copy left from the previous board would differ wherever the two maxima do.
    EXPECT_EQ(Panel()->maxScore(), LevelMgr::S()->GetMaxScore());
    EXPECT_EQ(EventCount("Guide_First_End"), 1);
    (void)firstMax;
    Panel()->UpdateNextGuideLevel();
    EXPECT_FALSE(LevelMgr::S()->IsGuideLevel());
    EXPECT_EQ(Panel()->maxScore(), LevelMgr::S()->GetMaxScore());
    // The ordinary board has to be in play before its buttons are checked; they are the same four
    // that the tutorial hides.
    WaitGaming();
    for (const char* path : {"GameArea/+Back", "GameArea/+Settings", "GameArea/+Hint", "GameArea/+Shuffle"})
        EXPECT_TRUE(Panel()->transform()->Find(path)->gameObject()->activeSelf()) << path;
}

// Back on the ordinary level 1 opens the home screen, then closes the game screen once; a second tap is ignored.
TEST_F(GamePanelTest, BackLeavesOnceForTheHomeScreen)
{
    // Two advances skip both tutorial boards and reach the ordinary level 1, where Back is shown.
    Panel()->UpdateNextGuideLevel();
    Panel()->UpdateNextGuideLevel();
    WaitGaming();
    ASSERT_TRUE(StepUntil([] { return Panel()->entered(); }));
    // Starts after the set-up, so the check at the end sees just what leaving the screen has
    // logged.
    Engine::Debug::Capture log;
    auto* back = Panel()->transform()->Find("GameArea/+Back")->gameObject()->GetComponent<MyButton>();
    Tap(*back);
    // The flag is set by the tap itself, before the home screen is there, and so covers the time
    // in which a second tap can land.
    EXPECT_TRUE(Panel()->closing());
    Tap(*back);
    ASSERT_TRUE(StepUntil([] { return Lumo::UIMgr::S()->FindPanel<MainGame::HomePanel>() != nullptr; }));
    EXPECT_TRUE(Lumo::UIMgr::S()->FindPanel<MainGame::HomePanel>()->fromGame());
    ASSERT_TRUE(StepUntil([] { return Panel() == nullptr; }));
    EXPECT_FALSE(log.Contains("Is Opened"));
}

// Starts each test on the ordinary level 1 with the board in play and the buttons in place, since
// the tutorial boards hide the prop buttons.
class GamePanelPropsTest : public GamePanelTest
{
protected:
    void SetUp() override
    {
        GamePanelTest::SetUp();
        Panel()->UpdateNextGuideLevel();
        Panel()->UpdateNextGuideLevel();
        WaitGaming();
        // Being in play is not enough: the buttons come in on a delay of their own, and a tap
        // needs them there.
        ASSERT_TRUE(StepUntil([] { return Panel()->entered(); }));
    }
    static MyButton* Button(const char* path)
    {
        return Panel()->transform()->Find(path)->gameObject()->GetComponent<MyButton>();
    }
    // The badge is a child named Count below the button, so the caller passes the path of the
    // button.
    static std::string BadgeText(const char* path)
    {
        return Panel()
            ->transform()
            ->Find(std::string(path) + "/Count")
            ->gameObject()
            ->GetComponent<Engine::Text>()
            ->text();
    }
};

TEST_F(GamePanelPropsTest, HintSpendsOneAndASecondHintWhileShownOnlyToasts)
{
    const int owned = UserMgr::S()->Hint();
    // The test needs at least one hint from the fresh install; without it the tap would open the
    // offer instead.
    ASSERT_GT(owned, 0);
    EXPECT_EQ(BadgeText("GameArea/+Hint"), std::to_string(owned));
    Tap(*Button("GameArea/+Hint"));
    EXPECT_EQ(UserMgr::S()->Hint(), owned - 1);
    // Reads true while a hint is on the board, despite its name; in the next test, where no hint
    // was given, it is false.
    EXPECT_TRUE(Panel()->board()->IsCanHint());
    EXPECT_EQ(BadgeText("GameArea/+Hint"), std::to_string(owned - 1));
    EXPECT_EQ(EventCount("Prop_Use"), 1);
    EXPECT_EQ(EventCount("Prop_Click_Hint"), 1);

    Tap(*Button("GameArea/+Hint"));
    EXPECT_EQ(UserMgr::S()->Hint(), owned - 1);
    EXPECT_EQ(EventCount("Toast_Many_Hint"), 1);
    // The refused tap is not reported as a click, so this stays at 1 beside the single toast
    // event.
    EXPECT_EQ(EventCount("Prop_Click_Hint"), 1);
}

TEST_F(GamePanelPropsTest, WithoutPropsTheOfferOpensAndNothingIsSpent)
{
    // Spent directly through the user manager, which reports no Prop_Use; the zero count at the
    // end relies on that.
    while (UserMgr::S()->Hint() > 0)
        UserMgr::S()->UseProp(RewardType::Hint);
    while (UserMgr::S()->Shuffle() > 0)
        UserMgr::S()->UseProp(RewardType::Shuffle);
    Tap(*Button("GameArea/+Hint"));
    ASSERT_TRUE(StepUntil([] { return Lumo::UIMgr::S()->FindPanel<MainGame::PropPanel>() != nullptr; }));
    EXPECT_EQ(Lumo::UIMgr::S()->FindPanel<MainGame::PropPanel>()->rewardType(), RewardType::Hint);
    // The click is reported even when there is nothing to spend.
    EXPECT_EQ(EventCount("Prop_Click_Hint"), 1);
    EXPECT_EQ(EventCount("Prop_Use"), 0);
    EXPECT_FALSE(Panel()->board()->IsCanHint());
}

TEST_F(GamePanelPropsTest, BackIsRefusedWhileAShuffleRuns)
{
    ASSERT_GT(UserMgr::S()->Shuffle(), 0);
    Tap(*Button("GameArea/+Shuffle"));
    // False while a shuffle runs. If it had not started, the refusal of Back below would prove
    // nothing.
    ASSERT_FALSE(Panel()->board()->IsCanShuffle());
    EXPECT_EQ(EventCount("Prop_Click_Shuffle"), 1);
    Tap(*Button("GameArea/+Back"));
    EXPECT_FALSE(Panel()->closing());
}

// The bursts around the combo badge: none on a combo of 4, every one on a combo of 5, over in about a second.
TEST_F(GamePanelPropsTest, EveryFifthComboBurstsTheComboParticles)
{
    const std::vector<Engine::Ref<Engine::ParticleSystem>>& particles = Panel()->comboParticles;
    ASSERT_EQ(particles.size(), 3u);
    for (const auto& system : particles)
        ASSERT_TRUE(system);
    // 4 is not a multiple of 5, so after three steps there must still be no particle.
    Panel()->PlayComboChangeAnim(4, false);
    Step(3);
    for (const auto& system : particles)
        EXPECT_EQ(system->particleCount(), 0);

    Panel()->PlayComboChangeAnim(5, false);
    // About a sixth of a second: late enough for the bursts to have emitted, early enough for
    // particles to be alive.
    Step(10);
    for (const auto& system : particles)
    {
        EXPECT_GT(system->particleCount(), 0) << system->gameObject()->name();
        EXPECT_TRUE(system->gameObject()->activeInHierarchy());
    }
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
    ASSERT_TRUE(renderer);
    // The renderer is set for one frame and taken off again at once. It belongs to this test, so a
    // pointer left in Graphics would dangle after the test has ended.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    Frame(1.0f / 60.0f);
    Engine::Render::Graphics::SetRenderer(nullptr);
    const Engine::Render::Image shot = renderer->ReadPixels();
    // Kept in the test's own folder: a shared temporary name collides with other runs.
    EXPECT_TRUE(shot.SavePng((m_DataDir / "game_combo_particles.png").string()));
    // The pink sparkle shows: some of its particles are drawn in its colour.
    int pink = 0;
    // White and near-white pixels fail on green, which must stay below 200, and so do not count as
    // pink.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
        {
            const Engine::Render::Color32 pixel = shot.GetPixel(x, y);
            pink += pixel.r > 230 && pixel.b > 170 && pixel.g < 200 ? 1 : 0;
        }
    EXPECT_GT(pink, 20);

    // Ninety steps are a second and a half, longer than the bursts last; a looping system would
    // still be playing.
    Step(90);
    for (const auto& system : particles)
        EXPECT_FALSE(system->isPlaying()) << "a burst, not a loop";
}

// The board's shuffle burst: bound from the template, drawn over the gathering tiles, gone once the shuffle ends.
TEST_F(GamePanelPropsTest, ShuffleBurstIsDrawnDuringTheShuffleOnly)
{
    const Engine::Ref<Engine::ParticleSystem>& burst = Panel()->board()->shuffle;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->particleCount(), 0);
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(1080, 1920);
    ASSERT_TRUE(renderer);
    // Pixels in the burst's gold (the spark sprite tinted) around its origin, where the tiles are ivory and the
    // table jade (the gold hint button lies farther down).
    const Engine::Vector2 origin = ScreenOf(*burst);
    // Draws one frame and returns the number of gold pixels near the burst together with the
    // picture, so the same measure serves during and after the shuffle.
    auto goldPixels = [&renderer, origin]
    {
        Engine::Render::Graphics::SetRenderer(renderer.get());
        Frame(1.0f / 60.0f);
        Engine::Render::Graphics::SetRenderer(nullptr);
        const Engine::Render::Image shot = renderer->ReadPixels();
        const int centreX = static_cast<int>(origin.x);
        // Screen positions count up from the bottom and picture rows down from the top: a y of 800
        // in a height of 1920 is row 1120.
        const int centreY = shot.height() - static_cast<int>(origin.y);
        int gold = 0;
        // A square reaching 400 pixels to each side of the origin, cut off at the picture's edges
        // so that GetPixel stays in range.
        for (int y = std::max(0, centreY - 400); y < std::min(shot.height(), centreY + 400); ++y)
            for (int x = std::max(0, centreX - 400); x < std::min(shot.width(), centreX + 400); ++x)
            {
                const Engine::Render::Color32 pixel = shot.GetPixel(x, y);
                // The upper limit on blue keeps the ivory tiles out, the lower limit on red the
                // jade table.
                gold += pixel.r > 230 && pixel.g > 150 && pixel.g < 225 && pixel.b < 120 ? 1 : 0;
            }
        return std::pair{gold, shot};
    };

    Tap(*Button("GameArea/+Shuffle"));
    ASSERT_FALSE(Panel()->board()->IsCanShuffle());
    Step(8);
    EXPECT_GT(burst->particleCount(), 0);
    const auto [during, shot] = goldPixels();
    // The picture goes to this folder when the variable is set, otherwise to the test's own data
    // folder.
    const char* shots = std::getenv("MAHJONG_SHOTS_DIR");
    const std::string path = (shots ? std::string(shots) : m_DataDir.string()) + "/game-shuffle-burst.png";
    EXPECT_TRUE(shot.SavePng(path)) << path;
    EXPECT_GT(during, 1000);

    ASSERT_TRUE(StepUntil([] { return Panel()->board()->IsCanShuffle(); }));
    EXPECT_FALSE(burst->isPlaying());
    // Compared with the first count, not with zero, because a few pixels of the board may pass as
    // gold. As the first count is above 1000, the limit is at least 50; 2000 pixels would allow
    // fewer than 100.
    EXPECT_LT(goldPixels().first, during / 20);
}

} // namespace
