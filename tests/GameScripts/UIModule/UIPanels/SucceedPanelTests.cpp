/*
 * Checks the success screen and its gift page, first as plain rules and then in a running app. The
 * rule tests call static functions and need no app. The others go through SucceedPanelTest::Open,
 * which saves a level, starts the app and opens the screen over home; they then wait for the
 * entrance or the gift reveal, since earlier taps are ignored. RewardPageTest adds an ad setup
 * without fills and notes the props owned, so gifts are checked as differences. Outcomes are read
 * from the recorded events, the playNext counter and references that turn empty once their object
 * is destroyed.
 */
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/AppStartFixture.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/Main/HomePanel/HomePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/ScenePanel/ScenePanel.h"
#include "GameScripts/UIModule/UIPanels/Main/SucceedPanel/SucceedPanel.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using MainGame::RewardPage;
using MainGame::SucceedPanel;

TEST(SucceedPanelRules, VerdictByRatio)
{
    struct Case
    {
        int score;
        int maxScore;
        const char* evaluate;
    };
    // The cases sit on the limits: 90 of 100 is still the top verdict and 89 is not, 80 still
    // earns the second, and one half earns the third while 499 of 1000 falls below it. With a
    // maximum of 0 there is no ratio: a score of 0 gets the lowest verdict and a positive one the
    // highest.
    const Case cases[] = {
        {100, 100, "Brilliant"}, {90, 100, "Brilliant"},    {89, 100, "Intelligent"}, {80, 100, "Intelligent"},
        {50, 100, "Strategic"},  {499, 1000, "Incredible"}, {0, 0, "Incredible"},     {5, 0, "Brilliant"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SucceedPanel::Evaluate(c.score, c.maxScore).evaluate, c.evaluate) << c.score << "/" << c.maxScore;
    // The text keys run with the verdict, 4 for the best and 1 for the lowest.
    EXPECT_EQ(SucceedPanel::Evaluate(100, 100).key, Lumo::LanguageDefine::Ending_Suc_Text_4);
    EXPECT_EQ(SucceedPanel::Evaluate(0, 0).key, Lumo::LanguageDefine::Ending_Suc_Text_1);
}

TEST(SucceedPanelRules, ProgressStepsAndGiftAmountsByLevel)
{
    // Each row is level, steps before and steps after. The bar starts over every ten levels: level
    // 10 goes from 9 to 10, level 11 from 0 to 1, and level 20 from 9 to 10 again.
    const int cases[][3] = {{1, 0, 1}, {5, 4, 5}, {10, 9, 10}, {11, 0, 1}, {20, 9, 10}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(SucceedPanel::ProgressBefore(c[0]), c[1]) << c[0];
        EXPECT_EQ(SucceedPanel::ProgressAfter(c[0]), c[2]) << c[0];
    }
    // The gift drops from two to one between levels 49 and 50.
    EXPECT_EQ(RewardPage::AddCountFor(40), 2);
    EXPECT_EQ(RewardPage::AddCountFor(49), 2);
    EXPECT_EQ(RewardPage::AddCountFor(50), 1);
}

// The success screen over the home screen of a player standing on `level`, opened as the game screen opens it.
class SucceedPanelTest : public AppStartTest
{
protected:
    // The maximum comes before the score, as in the panel's arguments; the defaults give 700 of
    // 800, or 0.875. The level is saved before the app starts, and the test group is set before
    // the panel opens, because the layout depends on it.
    void Open(int level, int maxScore = 800, int score = 700, int landscapeGroup = 0)
    {
        Engine::Screen::SetSize(1080, 1920);
        StartStore();
        SaveData::SetGameLevel(level);
        Engine::World::Reset();
        StartApp();
        ASSERT_TRUE(StepUntil([] { return Find<MainGame::HomePanel>() && Find<MainGame::HomePanel>()->hasOpen(); }));
        // A group of 0 leaves the test assignment as the app made it.
        if (landscapeGroup > 0)
            ABTestMgr::S()->SetAbTestGroup("TEST_Mahjong_Landscape", landscapeGroup);
        // Registered before the screen opens, so each PlayNext is counted and a double commit
        // would show as 2.
        Lumo::EnumEventSystem::S()->Register(Mahjong::GameEvent::PlayNext,
                                             [this](int, const Engine::Args&) { ++playNext; });
        Lumo::UIMgr::S()->OpenPanel<SucceedPanel>(Engine::Args(maxScore, score));
        ASSERT_TRUE(StepUntil([] { return Panel() && Panel()->hasOpen(); }));
        openedAt = Engine::Time::time();
    }

    template <class T>
    static T* Find()
    {
        return Lumo::UIMgr::S()->FindPanel<T>();
    }
    static SucceedPanel* Panel() { return Find<SucceedPanel>(); }
    static Engine::Transform* Node(const char* path) { return Panel()->transform()->Find(path); }
    template <class T>
    static T* Part(const char* path)
    {
        Engine::Transform* node = Node(path);
        return node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    // Looks at the whole chain of parents, so a node inside a hidden page counts as inactive, and
    // so does a path that is not there.
    static bool Active(const char* path) { return Node(path) && Node(path)->gameObject()->activeInHierarchy(); }
    // Names come in the order sent, which lets tests check that one event directly follows
    // another.
    static std::vector<std::string> Events()
    {
        std::vector<std::string> names;
        std::ifstream in(Sdk::Analytics::AnalyticsRecorder::FilePath("firebase"));
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        return names;
    }
    static int Count(const std::string& name)
    {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static int LitSteps()
    {
        // Only a step at practically full opacity counts, so one still fading in is not lit yet.
        // The comparison adds 0 or 1, and an empty entry adds 0.
        int lit = 0;
        for (const auto& step : Part<MainGame::RewardProgress>("Content/Center/+Progress")->items())
            lit += step && step->slider->color().a > 0.99f;
        return lit;
    }
    static std::string ProgressText() { return Part<Engine::Text>("Content/Center/+Progress2/+ProgressText")->text(); }
    void WaitEntrance()
    {
        // The Next button becomes interactable when the entrance ends, which makes it the sign
        // that taps now count.
        ASSERT_TRUE(StepUntil([] { return Part<MyButton>("Content/+Next")->interactable(); }, 300));
    }
    // Waits until the gift page's reveal has handed the buttons over.
    void WaitReveal()
    {
        // Both waits are needed: the button can be interactable while the page still counts as
        // animating.
        ASSERT_TRUE(StepUntil([] { return Panel()->rewardPage()->collect->interactable(); }, 600));
        ASSERT_TRUE(StepUntil([] { return !Panel()->rewardPage()->animing(); }, 60));
    }

    int playNext = 0;
    float openedAt = 0;
};

TEST_F(SucceedPanelTest, TenthLevelLightsTheLastStepThenOpensTheGiftPageASecondLater)
{
    Open(10, 800, 800);
    EXPECT_EQ(Panel()->level(), 10);
    EXPECT_EQ(Panel()->evaluate(), "Brilliant");
    // The Next button names the level to come, 10 + 1.
    EXPECT_EQ(Part<Engine::Text>("Content/+Next/+Level")->text(),
              Lumo::I18NMgr::S()->GetCurrentLanguageStr("Ending_Suc_Next", Engine::Args(11)));
    EXPECT_EQ(LitSteps(), 9);
    EXPECT_EQ(ProgressText(), "9/10");
    EXPECT_FALSE(Active("+Reward"));
    const auto& steps = Part<MainGame::RewardProgress>("Content/Center/+Progress")->items();
    ASSERT_EQ(steps.size(), 10u);
    EXPECT_TRUE(steps.front()->startOrEnd());
    EXPECT_TRUE(steps.back()->startOrEnd());
    EXPECT_FALSE(steps[4]->startOrEnd());
    // The last step is the first one mirrored: a scale of -1 in x lets it use the same start
    // sprites.
    EXPECT_EQ(steps.back()->transform()->localScale().x, -1);
    EXPECT_EQ(steps.back()->fill->sprite(), steps.back()->startUnselect.Get());

    // Taps before the entrance has ended are ignored.
    Tap(*Part<MyButton>("Content/+Next"));
    EXPECT_EQ(playNext, 0);
    // Both displays must reach ten, the row of steps and the text, although only one layout is
    // visible.
    ASSERT_TRUE(StepUntil([] { return LitSteps() == 10 && ProgressText() == "10/10"; }, 200));
    const float litAt = Engine::Time::time();
    ASSERT_TRUE(StepUntil([] { return Active("+Reward"); }, 200));
    EXPECT_NEAR(Engine::Time::time() - litAt, SucceedPanel::RewardDelay, 0.4f);
    EXPECT_EQ(Count("Ending_Suc_Pop_Show"), 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Show"), 1);
}

TEST_F(SucceedPanelTest, NextCommitsOnceAndStartsTheNextLevel)
{
    // 499 of 1000 falls just short of one half, and level 11 begins a new row of ten, so no step
    // is lit until the entrance has ended.
    Open(11, 1000, 499);
    EXPECT_EQ(Panel()->evaluate(), "Incredible");
    EXPECT_EQ(LitSteps(), 0);
    WaitEntrance();
    EXPECT_EQ(LitSteps(), 1);
    // The reference turns empty when the panel is destroyed, so the closing can be checked without
    // touching a dead object.
    Engine::Ref<SucceedPanel> panel(Panel());
    MyButton* next = Part<MyButton>("Content/+Next");
    Engine::PointerEventData click(1);
    // The handler is called directly, twice within one frame, while the panel still exists. Only
    // the first call may count.
    next->OnPointerClick(click);
    next->OnPointerClick(click);
    EXPECT_EQ(playNext, 1);
    Step(2);
    EXPECT_FALSE(panel);
    EXPECT_EQ(Count("Ending_Suc_Level_Click"), 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Show"), 0);
}

TEST_F(SucceedPanelTest, LayoutFollowsTheLandscapeGroup)
{
    Open(10, 800, 700, 4);
    EXPECT_TRUE(Panel()->secondLayout());
    EXPECT_TRUE(Active("Content/Center/+Top2"));
    EXPECT_FALSE(Active("Content/Center/+Top"));
    EXPECT_TRUE(Active("Content/Center/+Progress2"));
    EXPECT_FALSE(Active("Content/Center/+Progress"));
    // The bar starts at 9 of 10, or 0.9, and is full once the entrance has ended.
    EXPECT_FLOAT_EQ(Part<Engine::Image>("Content/Center/+Progress2/+ProgressImage")->fillAmount(), 0.9f);
    WaitEntrance();
    EXPECT_FLOAT_EQ(Part<Engine::Image>("Content/Center/+Progress2/+ProgressImage")->fillAmount(), 1.0f);
    EXPECT_EQ(ProgressText(), "10/10");
    // The encouragement must follow a bone of the visible skeleton, Top2, and not the one of the
    // hidden layout.
    EXPECT_EQ(Part<Engine::BoneFollower>("Content/Center/+Encourage")->skeletonGraphic.Get(),
              Part<Engine::SkeletonGraphic>("Content/Center/+Top2"));
}

TEST_F(SucceedPanelTest, SceneChangeLevelAsksNoInterstitialAndSendsNoPlayNext)
{
    Open(20);
    ASSERT_TRUE(Panel()->toNextScene());
    WaitEntrance();
    Engine::Ref<SucceedPanel> panel(Panel());
    Tap(*Part<MyButton>("Content/+Next"));
    // On an ordinary level the screen is gone two frames after the tap; here it must still be
    // there after ten, as it stays until the scene-change screen has appeared.
    Step(10);
    EXPECT_TRUE(panel);
    // The scene-change screen was asked for at the tap; its template loads on a worker thread.
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::ScenePanel>() != nullptr; }, 600));
    ASSERT_TRUE(StepUntil([&] { return !panel; }, 60));
    EXPECT_EQ(playNext, 0);
    EXPECT_EQ(Count("Ending_Suc_Level_Click"), 1);
}

// Closing the screen before its gift page opens: the wait ends with it and nothing opens on the closed screen.
TEST_F(SucceedPanelTest, ClosingBeforeTheGiftPageCancelsIt)
{
    Open(10);
    WaitEntrance();
    ASSERT_FALSE(Active("+Reward"));
    // Held from before the click, so the page can be checked both as closed and, later, as
    // destroyed.
    Engine::Ref<RewardPage> page(Panel()->rewardPage());
    Engine::PointerEventData click(1);
    Part<MyButton>("Content/+Next")->OnPointerClick(click);
    // The page is marked closed within the click itself, while its object still exists; the object
    // is gone only after the steps below.
    EXPECT_TRUE(page->closed());
    // 150 frames are two and a half seconds, past the moment the gift page would have opened.
    Step(150);
    EXPECT_FALSE(page);
    EXPECT_EQ(Count("Ending_Gift_Page_Show"), 0);
    EXPECT_TRUE(AdsHelper::S()->OnAdLoaded.empty());
}

class RewardPageTest : public SucceedPanelTest
{
protected:
    // With a simulated ad network that fills nothing, so no ad loads while the page waits.
    void OpenGift(int level)
    {
        // The ad setup has to be on disk before Open, because Open starts the app.
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/ads.json") << R"({"default": {"fillRate": 0}})";
        Open(level);
        // The page opens only after the tenth step has lit, so the level must be a multiple of
        // ten.
        ASSERT_TRUE(StepUntil([] { return Active("+Reward"); }, 400));
        page = Panel()->rewardPage();
        // Counts are noted before any gift is given; the tests check the difference, not a total.
        shuffles = UserMgr::S()->Shuffle();
        hints = UserMgr::S()->Hint();
    }
    static std::string Amount() { return Panel()->rewardPage()->shuffleCount->text(); }

    Engine::Ref<RewardPage> page;
    int shuffles = 0;
    int hints = 0;
};

TEST_F(RewardPageTest, CollectAtLevel40AddsTwoOfEachOnceAndIgnoresTapsDuringTheEntrance)
{
    OpenGift(40);
    EXPECT_EQ(Amount(), "x2");
    EXPECT_EQ(page->hintCount->text(), "x2");
    // The chest is still flying: taps do nothing.
    Engine::PointerEventData click(1);
    page->collect->OnPointerClick(click);
    // A paid ad arriving during the entrance is ignored as well, not only the tap.
    page->OnReward(true);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    WaitReveal();
    // The first click collects; the second, on the same button, and the third, on the ad button,
    // must both do nothing. So the gift is two of each, and no ad click is recorded.
    page->collect->OnPointerClick(click);
    page->collect->OnPointerClick(click);
    page->collect2->OnPointerClick(click);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles + 2);
    EXPECT_EQ(UserMgr::S()->Hint(), hints + 2);
    const auto names = Events();
    const auto collect = std::find(names.begin(), names.end(), "Ending_Gift_Page_Collect");
    ASSERT_NE(collect, names.end());
    // A distance of 1 means the reward event comes right after the collect event with nothing in
    // between.
    EXPECT_EQ(std::find(collect, names.end(), "Pass_Level_Reward_Get") - collect, 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Click_Reward"), 0);
    EXPECT_TRUE(AdsHelper::S()->OnAdLoaded.empty());
    ASSERT_TRUE(StepUntil([] { return !Active("+Reward"); }, 60));
}

TEST_F(RewardPageTest, PaidAdAtLevel50DoublesTheSingleGift)
{
    OpenGift(50);
    EXPECT_EQ(Amount(), "x1");
    WaitReveal();
    page->OnReward(false); // closed without reward: the page waits on
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    EXPECT_FALSE(page->animing());
    // The ad's answer is given by hand because the simulated network fills nothing. Level 50 gives
    // one of each, doubled to two.
    page->OnReward(true);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles + 2);
    EXPECT_EQ(UserMgr::S()->Hint(), hints + 2);
    // The label changes to the doubled amount before the page hides, so the two waits follow that
    // order.
    ASSERT_TRUE(StepUntil([] { return Amount() == "x2"; }, 60));
    ASSERT_TRUE(StepUntil([] { return !Active("+Reward"); }, 120));
    const auto names = Events();
    const auto paid = std::find(names.begin(), names.end(), "Ending_Gift_Page_Reward_Suc");
    ASSERT_NE(paid, names.end());
    EXPECT_EQ(std::find(paid, names.end(), "Pass_Level_Reward_Get") - paid, 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Collect"), 0);
}

TEST_F(RewardPageTest, NoAdShowsTheToastAndTheSpinnerUntilAnAdLoads)
{
    OpenGift(10);
    EXPECT_TRUE(page->loading->activeSelf());
    EXPECT_FALSE(page->ads->activeSelf());
    // While no ad is ready, the page keeps one handler waiting for the next one to load.
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), 1u);
    WaitReveal();
    Engine::PointerEventData click(1);
    page->collect2->OnPointerClick(click);
    // Which toast appears depends on the connection, so the sum is checked: exactly one of the
    // two.
    EXPECT_EQ(Count("game_loading_toast_show") + Count("game_no_internet_toast_show"), 1);
    EXPECT_EQ(Count("Ending_Gift_Page_Click_Reward"), 1);
    EXPECT_FALSE(page->animing());

    // Raising the event by hand stands in for an ad that has loaded. The handler swaps the spinner
    // for the ad icon and removes itself, so the list is empty afterwards.
    AdsHelper::S()->OnAdLoaded.Invoke(nullptr);
    EXPECT_TRUE(page->ads->activeSelf());
    EXPECT_FALSE(page->loading->activeSelf());
    EXPECT_TRUE(AdsHelper::S()->OnAdLoaded.empty());
}

// The screen closing under an open gift page takes the page's ad-loaded handler and waits with it.
TEST_F(RewardPageTest, ClosingTheScreenUnderThePageUnsubscribesIt)
{
    OpenGift(10);
    ASSERT_EQ(AdsHelper::S()->OnAdLoaded.Count(), 1u);
    Panel()->CloseSelfPanel();
    // In the frame of the closing the page object still exists but is already closed and
    // unsubscribed, so a late ad answer reaches it and must give nothing.
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->closed());
    EXPECT_TRUE(AdsHelper::S()->OnAdLoaded.empty());
    page->OnReward(true); // a late answer of the ad
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    Step(120);
    EXPECT_FALSE(page);
}

} // namespace
