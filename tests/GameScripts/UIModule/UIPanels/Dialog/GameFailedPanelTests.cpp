// The two revive dialogs over the built package: the tiles-left text, the shuffle badge or the ad marker, revive
// with an owned shuffle, the ad request without one (toast online and offline), a revive paid by a rewarded ad and
// one closed before its reward, restart and the X, each acting once.
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Application.h"
#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/DialogAdsFixture.h"
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/NewGameFailedPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/MaskPanel/MaskPanel.h"
#include "LumoFramework/Scripts/Framework/AudioModule/AudioMgr.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/EventModule/EventRegister.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using Mahjong::GameEvent;
using MainGame::GameFailedPanel;

// Keeps ReviveGame and GameFailed events in m_Sent in the order they arrive, so a test compares
// the whole vector and catches a double send as well as a missing one.
class GameFailedPanelTest : public DialogAdsTest
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the level change and the event register
        // live entirely inside its set-up.
        DialogAdsTest::SetUp();
        StandOnLevel(12);
        m_Events = std::make_unique<Lumo::EventRegister>(Lumo::EnumEventSystem::S());
        // The key is captured by value because the loop variable changes with each pass; one
        // handler per key then records its own event.
        for (GameEvent key : {GameEvent::ReviveGame, GameEvent::GameFailed})
            m_Events->Register(key, Lumo::OnEvent([this, key](int, const Engine::Args&) { m_Sent.push_back(key); }));
    }
    void TearDown() override
    {
        // The handlers hold a pointer to this fixture, so they have to leave the shared event
        // system before the fixture dies; a later send would otherwise write into a destroyed
        // m_Sent.
        m_Events->UnRegisterAll();
        DialogAdsTest::TearDown();
    }

    // AddProp is given a change, not a total, so the current count is subtracted first: with 3
    // owned and a count of 1 it passes -2.
    static void OwnShuffles(int count) { UserMgr::S()->AddProp(RewardType::Shuffle, count - UserMgr::S()->Shuffle()); }
    // The default dialog, past its pop-in.
    static GameFailedPanel* OpenShown(int total = 144, int left = 2)
    {
        // The arguments go in as total, then left, the reverse of how the dialog prints them:
        // Args(144, 2) reads as 2 over 144.
        GameFailedPanel* panel = Open<GameFailedPanel>(Engine::Args(total, left));
        // Taps are ignored while the dialog pops in, so a test that wants its tap to count has to
        // wait this out.
        Seconds(0.4f);
        return panel;
    }
    // Gives an empty string while there is no effect panel or no message yet, which lets StepUntil
    // poll it before the toast exists.
    static std::string ToastText()
    {
        EffectPanel* effect = Find<EffectPanel>();
        return effect && effect->Message_GameMessage ? effect->Message_GameMessage->message->text() : "";
    }
    // Counts the audio manager's sources that are playing a clip of this name; a source without a
    // clip is passed over before its name is read.
    static int Playing(const std::string& name)
    {
        int count = 0;
        for (auto* source : Lumo::AudioMgr::S()->GetComponents<Engine::AudioSource>())
            count += source->clip() && source->clip()->name() == name && source->isPlaying() ? 1 : 0;
        return count;
    }

    // Starts empty in each test, since the test framework builds a new fixture object for each
    // one.
    std::vector<GameEvent> m_Sent;
    std::unique_ptr<Lumo::EventRegister> m_Events;
};

TEST_F(GameFailedPanelTest, BothLayoutsShowTheTilesLeftOverTheTotalAndTheOwnedShuffles)
{
    OwnShuffles(1);
    // Both dialogs are opened while the list is built, left to right, before the first pass of the
    // loop. They are therefore open together during the checks, and the show count of 2 below
    // covers the pair.
    for (Lumo::AbstractPanel* panel : std::initializer_list<Lumo::AbstractPanel*>{
             Open<GameFailedPanel>(Engine::Args(144, 2)), Open<MainGame::NewGameFailedPanel>(Engine::Args(144, 2))})
    {
        ASSERT_NE(panel, nullptr);
        // The new layout nests its picture one level deeper, so the tile text has a different
        // path; the cast is non-null just for that layout.
        const char* tiles = dynamic_cast<MainGame::NewGameFailedPanel*>(panel) ? "Content/Content/Image/Image/+Tiles"
                                                                               : "Content/Content/Image/+Tiles";
        EXPECT_EQ(Child<Lumo::MyTMP>(*panel, tiles)->text(), "2<color=#C32100>/144</color>");
        EXPECT_TRUE(Shown(*panel, "Content/Content/+Shuffle/+HasCount"));
        EXPECT_EQ(Child<Lumo::MyTMP>(*panel, "Content/Content/+Shuffle/+HasCount/Image/+Count")->text(), "1");
        EXPECT_FALSE(Shown(*panel, "Content/Content/+Shuffle/+Ads"));
    }
    EXPECT_EQ(Count("Revive_Page_Show"), 2);
    EXPECT_EQ(Param("Revive_Page_Show", "shuffle"), 1);
    // A lower bound on purpose: the check holds whether or not the second dialog starts a source
    // of its own.
    EXPECT_GE(Playing("gamefailed"), 1);
}

TEST_F(GameFailedPanelTest, AnOwnedShuffleRevivesOnceAndCloses)
{
    OwnShuffles(1);
    // A Ref rather than a raw pointer, because the test ends by asking whether the dialog object
    // is gone; the Ref then tests false, where a raw pointer would dangle.
    Engine::Ref<GameFailedPanel> panel = OpenShown();
    // The point is worked out once, before the first tap, so the second tap lands on the same spot
    // without looking anything up in a dialog that is already closing.
    const Engine::Vector2 at = PointOf(*panel, "Content/Content/+Shuffle");
    TapAt(at);
    TapAt(at);
    EXPECT_EQ(UserMgr::S()->Shuffle(), 0);
    // One entry after two taps: the second tap sent nothing, just as the count above stopped at 0.
    EXPECT_EQ(m_Sent, std::vector{GameEvent::ReviveGame});
    const std::vector<std::string> events = Events();
    // Counting starts at the use event, so the single User_Revive must come after it; one reported
    // earlier would not be counted and the test would fail.
    const auto use = std::find(events.begin(), events.end(), "Revive_Page_Click_Shuffle_Use");
    ASSERT_NE(use, events.end());
    EXPECT_EQ(std::count(use, events.end(), "User_Revive"), 1);
    // The mask behind the dialog must go too, or it would be left over the board.
    ASSERT_TRUE(StepUntil([] { return !Find<GameFailedPanel>() && !Find<MainGame::MaskPanel>(); }));
    EXPECT_FALSE(panel);
}

TEST_F(GameFailedPanelTest, ATapDuringThePopInSpendsNothing)
{
    OwnShuffles(1);
    // Opened directly instead of through OpenShown, whose wait would carry the tap past the
    // pop-in.
    GameFailedPanel* panel = Open<GameFailedPanel>(Engine::Args(144, 2));
    Tap(*panel, "Content/Content/+Shuffle");
    EXPECT_EQ(UserMgr::S()->Shuffle(), 1);
    EXPECT_TRUE(m_Sent.empty());
    // The pop-in now runs to its end, which shows that the early tap was dropped and not held back
    // to close the dialog later.
    Seconds(0.4f);
    EXPECT_NE(Find<GameFailedPanel>(), nullptr);
}

// No shuffle and no ad: the spinner waits, and a tap asks for the ad, toasts by the network and leaves the dialog.
TEST_F(GameFailedPanelTest, WithoutShuffleOrAdTheTapToastsByTheNetworkAndTheDialogStays)
{
    OwnShuffles(0);
    struct Case
    {
        Engine::NetworkReachability net;
        Lumo::LanguageDefine toast;
        const char* event;
    };
    // Both cases run against the same open dialog, online first. Each has its own toast event,
    // expected once, while the click event they share reaches 2 after the loop.
    const Case cases[] = {
        {Engine::NetworkReachability::ReachableViaLocalAreaNetwork, Lumo::LanguageDefine::Toast_Ad_Loading,
         "game_loading_toast_show"},
        {Engine::NetworkReachability::NotReachable, Lumo::LanguageDefine::Toast_No_Net, "game_no_internet_toast_show"},
    };
    GameFailedPanel* panel = OpenShown();
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Shuffle/+Ads"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Shuffle/+HasCount"));
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+Loading"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+AdsIcon"));
    for (const Case& c : cases)
    {
        Engine::Application::SetInternetReachability(c.net);
        Tap(*panel, "Content/Content/+Shuffle");
        // The wait is for this case's text, not for just any toast, because the message of the
        // previous case may still be up when the second tap lands.
        ASSERT_TRUE(StepUntil([&] { return ToastText() == Lumo::I18NMgr::S()->GetCurrentLanguageStr(c.toast); }));
        EXPECT_EQ(Count(c.event), 1);
        EXPECT_EQ(Param(c.event, "from"), "failpage");
    }
    EXPECT_EQ(Count("Revive_Page_Click_Shuffle_Reward"), 2);
    EXPECT_EQ(Param("Revive_Page_Click_Shuffle_Reward", "rvcache"), "no");
    EXPECT_EQ(Param("Revive_Page_Click_Shuffle_Reward", "intercache"), "no");
    EXPECT_TRUE(m_Sent.empty());
    // The pointer comparison proves it is the same dialog, not one that was closed and opened
    // again.
    EXPECT_EQ(Find<GameFailedPanel>(), panel);
}

// The spinner gives way to the ad icon at the first loaded ad, and the handler leaves the facade with it; a dialog

// No shuffle owned and an ad ready: the ad icon shows, the tap reports both caches ready and shows the rewarded
// ad, and its reward revives the board without a shuffle and closes the dialog once.
TEST_F(GameFailedPanelTest, ARewardedAdRevivesWithoutAShuffleAndCloses)
{
    OwnShuffles(0);
    StartAdsWithRewardReady();
    // Taken after the ads have started and before the dialog opens, so handlers added by the
    // start-up belong to the baseline and the final comparison measures the dialog alone.
    const std::size_t handlers = AdsHelper::S()->OnAdLoaded.Count();
    GameFailedPanel* panel = OpenShown();
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+AdsIcon"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+Loading"));

    Tap(*panel, "Content/Content/+Shuffle");
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(Count("Revive_Page_Click_Shuffle_Reward"), 1);
    EXPECT_EQ(Param("Revive_Page_Click_Shuffle_Reward", "rvcache"), "yes");
    EXPECT_EQ(Param("Revive_Page_Click_Shuffle_Reward", "intercache"), "yes");
    // With the ad still on screen nothing may have been sent: the revive waits for the reward, not
    // for the tap.
    EXPECT_TRUE(m_Sent.empty());
    ASSERT_TRUE(WaitAdGone());

    EXPECT_EQ(m_Sent, std::vector{GameEvent::ReviveGame});
    EXPECT_EQ(Count("User_Revive"), 1);
    // The use event belongs to the path that spends an owned shuffle; a revive paid by an ad
    // reports User_Revive without it.
    EXPECT_EQ(Count("Revive_Page_Click_Shuffle_Use"), 0);
    EXPECT_EQ(UserMgr::S()->Shuffle(), 0);
    ASSERT_TRUE(StepUntil([] { return Find<GameFailedPanel>() == nullptr; }));
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), handlers);
}

// Layout B: an ad closed before its reward toasts and leaves the dialog for another try, which pays.
TEST_F(GameFailedPanelTest, AnAdClosedBeforeItsRewardToastsAndTheNextTryRevives)
{
    OwnShuffles(0);
    StartAdsWithRewardReady();
    // Total first again: 37 tiles left out of 96.
    MainGame::NewGameFailedPanel* panel = Open<MainGame::NewGameFailedPanel>(Engine::Args(96, 37));
    Seconds(0.4f);
    Tap(*panel, "Content/Content/+Shuffle");
    ASSERT_TRUE(AdShowing());
    TapAdClose();
    ASSERT_TRUE(WaitAdGone());
    EXPECT_EQ(ToastText(), Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Toast_Ad_Loading));
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(Count("User_Revive"), 0);
    ASSERT_EQ(Find<MainGame::NewGameFailedPanel>(), panel);
    // An unpaid ad leaves the dialog uncommitted, and the second try below goes through.
    EXPECT_FALSE(panel->committed());

    // The first ad is used up. Without this wait the tap could find no ad ready and end in a toast
    // instead of an ad.
    WaitRewardReady();
    Tap(*panel, "Content/Content/+Shuffle");
    ASSERT_TRUE(AdShowing());
    ASSERT_TRUE(WaitAdGone());
    EXPECT_EQ(m_Sent, std::vector{GameEvent::ReviveGame});
    EXPECT_EQ(Count("User_Revive"), 1);
    // Click events count tries, so two taps give 2, while User_Revive above counts the one that
    // paid.
    EXPECT_EQ(Count("Revive_Page_Click_Shuffle_Reward"), 2);
    ASSERT_TRUE(StepUntil([] { return Find<MainGame::NewGameFailedPanel>() == nullptr; }));
}

// closed by its X leaves no handler either.
TEST_F(GameFailedPanelTest, TheFirstLoadedAdShowsTheAdIconAndNoHandlerOutlivesTheDialog)
{
    OwnShuffles(0);
    const std::size_t before = AdsHelper::S()->OnAdLoaded.Count();
    GameFailedPanel* panel = OpenShown();
    // No ad is ready here, so the dialog opens with its spinner and adds one handler to wait for a
    // load.
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), before + 1);
    // Raises the event by hand, so no real ad has to load; the handler must cope with the null
    // argument.
    AdsHelper::S()->OnAdLoaded.Invoke(nullptr);
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+AdsIcon"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Shuffle/+Ads/Text/+Loading"));
    // The handler took itself off during the call, with the dialog still open.
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), before);
    Lumo::UIMgr::S()->ClosePanel(panel);
    // Two frames let the close finish before another dialog of the same type is opened.
    Step(2);

    panel = OpenShown();
    Tap(*panel, "Content/+Close");
    // Checked before the dialog is gone: the handler leaves with the tap on the X, not later with
    // the destruction of the object.
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), before);
    ASSERT_TRUE(StepUntil([] { return Find<GameFailedPanel>() == nullptr; }));
    // An ad that loads after the close. There is nothing to compare; a handler left behind would
    // run here on a dead dialog.
    AdsHelper::S()->OnAdLoaded.Invoke(nullptr);
}

TEST_F(GameFailedPanelTest, RestartReportsTheNextTryAndFailsTheLevelOnce)
{
    Engine::Ref<GameFailedPanel> panel = OpenShown();
    // As with the revive, two taps on one stored point must give one event and one report.
    const Engine::Vector2 at = PointOf(*panel, "Content/Content/+Restart");
    TapAt(at);
    TapAt(at);
    EXPECT_EQ(m_Sent, std::vector{GameEvent::GameFailed});
    EXPECT_EQ(Count("User_Click_Restart"), 1);
    EXPECT_EQ(Param("User_Click_Restart", "time"), 1);
    ASSERT_TRUE(StepUntil([] { return Find<GameFailedPanel>() == nullptr; }));
}

TEST_F(GameFailedPanelTest, TheXOnlyCloses)
{
    // Two owned shuffles give the test something to lose: the count must still be 2 after the
    // dialog has closed.
    OwnShuffles(2);
    GameFailedPanel* panel = OpenShown();
    const Engine::Vector2 at = PointOf(*panel, "Content/+Close");
    TapAt(at);
    TapAt(at);
    ASSERT_TRUE(StepUntil([] { return Find<GameFailedPanel>() == nullptr; }));
    EXPECT_TRUE(m_Sent.empty());
    EXPECT_EQ(UserMgr::S()->Shuffle(), 2);
    // The second tap hits a dialog that is already closing and adds no further report.
    EXPECT_EQ(Count("Revive_Page_Close"), 1);
}

} // namespace
