// The prop offer over the built package: texts, backdrop and icon by prop and look, the ad request that shows
// nothing (toast and events in order, the dialog stays), a paid ad and one closed before its reward, and the X.
#include "Engine/Core/Application.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/Components/Effect/EffectPanel.h"
#include "GameScripts/UIModule/UIPanels/Dialog/DialogAdsFixture.h"
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

using MainGame::PropPanel;

// Opens the offer for one prop kind and gives the tests two views of the result: the sprite a
// picture shows and the position of an event in the reported list, by which they check the order
// of reports.
class PropPanelTest : public DialogAdsTest
{
protected:
    static PropPanel* OpenShown(RewardType type)
    {
        PropPanel* panel = Open<PropPanel>(Engine::Args(type));
        // Waits out the pop-in, so that the taps that follow are taken.
        Seconds(0.4f);
        return panel;
    }
    static Engine::Sprite* SpriteAt(const PropPanel& panel, const char* path)
    {
        // The path has to lead to an existing Image, as the result is used without a null check.
        return Child<Engine::Image>(panel, path)->sprite();
    }
    static std::ptrdiff_t IndexOf(const std::string& name)
    {
        const std::vector<std::string> events = Events();
        // Gives the position of the first match, or the size of the list when there is none. With
        // the events a, b it gives 1 for b and 2 for c, so a missing name sorts behind those that
        // are present.
        return std::find(events.begin(), events.end(), name) - events.begin();
    }
};

TEST_F(PropPanelTest, TextsAndPicturesFollowThePropAndTheButtonLook)
{
    struct Case
    {
        RewardType type;
        int group;
        Lumo::LanguageDefine title;
        Lumo::LanguageDefine text;
        const char* show;
    };
    // Two props by two button groups. Title, text and show event follow the prop alone, so they
    // repeat within each pair; group 2 changes just the icon.
    const Case cases[] = {
        {RewardType::Hint, 0, Lumo::LanguageDefine::Popup_Hint_Title, Lumo::LanguageDefine::Popup_Hint_Text,
         "Prop_Pop_Hint_Show"},
        {RewardType::Hint, 2, Lumo::LanguageDefine::Popup_Hint_Title, Lumo::LanguageDefine::Popup_Hint_Text,
         "Prop_Pop_Hint_Show"},
        {RewardType::Shuffle, 0, Lumo::LanguageDefine::Popup_Shuffle_Title, Lumo::LanguageDefine::Popup_Shuffle_Text,
         "Prop_Pop_Shuffle_Show"},
        {RewardType::Shuffle, 2, Lumo::LanguageDefine::Popup_Shuffle_Title, Lumo::LanguageDefine::Popup_Shuffle_Text,
         "Prop_Pop_Shuffle_Show"},
    };
    for (const Case& c : cases)
    {
        // Set before the dialog opens, so that the opening already sees the group.
        ABTestMgr::S()->SetAbTestGroup("TEST_Mahjong_Button", c.group);
        // Each show event comes up in two cases, so the check is for one more than before: the
        // second Hint case goes from 1 to 2.
        const int shows = Count(c.show);
        PropPanel* panel = Open<PropPanel>(Engine::Args(c.type));
        ASSERT_NE(panel, nullptr);
        const bool hint = c.type == RewardType::Hint;
        const bool newLook = c.group == 2;
        EXPECT_EQ(Child<Lumo::MyTMP>(*panel, "Content/+Title")->text(),
                  Lumo::I18NMgr::S()->GetCurrentLanguageStr(c.title));
        EXPECT_EQ(Child<Lumo::MyTMP>(*panel, "Content/Content/+Message")->text(),
                  Lumo::I18NMgr::S()->GetCurrentLanguageStr(c.text));
        // The backdrop depends on the prop alone, the icon below on prop and look together.
        EXPECT_EQ(SpriteAt(*panel, "Content/Content/+IconBg"), (hint ? panel->hintBg : panel->shuffleBg).Get());
        Engine::Sprite* icon = hint ? (newLook ? panel->hintIconNew : panel->hintIcon).Get()
                                    : (newLook ? panel->shuffleIconNew : panel->shuffleIcon).Get();
        EXPECT_EQ(SpriteAt(*panel, "Content/Content/+IconBg/+Icon"), icon) << c.group;
        // Guards the comparison above, which would also pass if the expected and the shown sprite
        // were both null.
        EXPECT_NE(icon, nullptr);
        EXPECT_EQ(Count(c.show), shows + 1);
        // The dialog is closed and given two frames to go, so the next case opens a new one under
        // its own group.
        Lumo::UIMgr::S()->ClosePanel(panel);
        Step(2);
    }
}

// No ad ready: the spinner shows; a tap toasts by the network before the click event, and the dialog stays.
TEST_F(PropPanelTest, AnAdThatShowsNothingToastsBeforeTheClickAndTheDialogStays)
{
    PropPanel* panel = OpenShown(RewardType::Shuffle);
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Loading"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Ads"));
    // The owned count is compared with this start value at the end, after two taps that must grant
    // nothing.
    const int shuffles = UserMgr::S()->Shuffle();

    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Tap(*panel, "Content/Content/+Collect");
    // A missing name gets the list size as its index, so being smaller than the other proves that
    // the toast was reported, but not yet that the click was.
    ASSERT_LT(IndexOf("game_no_internet_toast_show"), IndexOf("Prop_Pop_Shuffle_Click_Reward"));
    // Closes that gap: an index below the list size means the click event is really there.
    EXPECT_LT(IndexOf("Prop_Pop_Shuffle_Click_Reward"), static_cast<std::ptrdiff_t>(Events().size()));
    EXPECT_EQ(Param("game_no_internet_toast_show", "from"), "gamepage");
    // The event is reported at once but the text may take some frames to show, so it is polled,
    // with a check for an effect panel that does not exist yet.
    ASSERT_TRUE(StepUntil(
        []
        {
            EffectPanel* effect = Find<EffectPanel>();
            return effect && effect->Message_GameMessage->message->text() ==
                                 Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Toast_No_Net);
        }));

    // Back online, the same tap must report the loading toast instead, and the click count goes to
    // 2.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Tap(*panel, "Content/Content/+Collect");
    EXPECT_EQ(Count("game_loading_toast_show"), 1);
    EXPECT_EQ(Count("Prop_Pop_Shuffle_Click_Reward"), 2);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    EXPECT_EQ(Find<PropPanel>(), panel);
}

// A paid ad adds exactly one prop of the kind, reports its reward before the close and the type after it, and the
// closed dialog leaves no ad-loaded handler behind.
TEST_F(PropPanelTest, APaidAdAddsOnePropAndCloses)
{
    StartAdsWithRewardReady();
    // Read after the ads have started, so handlers from their start-up are not put down to the
    // dialog.
    const std::size_t handlers = AdsHelper::S()->OnAdLoaded.Count();
    const int hints = UserMgr::S()->Hint();
    // The other kind is recorded as well, to show that a hint reward leaves the shuffles alone.
    const int shuffles = UserMgr::S()->Shuffle();
    PropPanel* panel = OpenShown(RewardType::Hint);
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Ads"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Loading"));

    Tap(*panel, "Content/Content/+Collect");
    ASSERT_TRUE(AdShowing());
    EXPECT_EQ(Count("Prop_Pop_Hint_Click_Reward"), 1);
    // An ad that does show must not bring the toast of the path without one.
    EXPECT_EQ(Count("game_loading_toast_show"), 0);
    ASSERT_TRUE(WaitAdGone());

    EXPECT_EQ(UserMgr::S()->Hint(), hints + 1);
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    // Both events are asserted to exist before their positions are compared, since a missing one
    // would still get an index.
    ASSERT_EQ(Count("Prop_Pop_Hint_Reward_Suc"), 1);
    ASSERT_EQ(Count("Prop_Reward_Suc"), 1);
    // Together with the next check this fixes the order: click, then the reward of this prop, then
    // the general reward with its type.
    EXPECT_LT(IndexOf("Prop_Pop_Hint_Click_Reward"), IndexOf("Prop_Pop_Hint_Reward_Suc"));
    EXPECT_LT(IndexOf("Prop_Pop_Hint_Reward_Suc"), IndexOf("Prop_Reward_Suc"));
    EXPECT_EQ(Param("Prop_Reward_Suc", "type"), "Hint");
    ASSERT_TRUE(StepUntil([] { return Find<PropPanel>() == nullptr; }));
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), handlers);
}

TEST_F(PropPanelTest, AnAdClosedBeforeItsRewardToastsAndTheDialogStays)
{
    StartAdsWithRewardReady();
    const int shuffles = UserMgr::S()->Shuffle();
    PropPanel* panel = OpenShown(RewardType::Shuffle);
    Tap(*panel, "Content/Content/+Collect");
    ASSERT_TRUE(AdShowing());
    // Leaves the ad before it has paid, so the dialog receives an end without a reward.
    TapAdClose();
    ASSERT_TRUE(WaitAdGone());
    // Read directly and without polling: the toast has to be up by the time the ad is gone.
    EXPECT_EQ(Find<EffectPanel>()->Message_GameMessage->message->text(),
              Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Toast_Ad_Loading));
    EXPECT_EQ(UserMgr::S()->Shuffle(), shuffles);
    EXPECT_EQ(Count("Prop_Pop_Shuffle_Reward_Suc"), 0);
    EXPECT_EQ(Find<PropPanel>(), panel);
    // Still uncommitted, so the offer has not been used up by the failed try.
    EXPECT_FALSE(panel->committed());
}

TEST_F(PropPanelTest, TheFirstLoadedAdShowsTheAdIconAndTheHandlerLeaves)
{
    // No ads are started in this test, so the dialog opens with the spinner and waits for a load.
    const std::size_t before = AdsHelper::S()->OnAdLoaded.Count();
    PropPanel* panel = OpenShown(RewardType::Hint);
    // The load is raised by hand with a null ad. The handler swaps the spinner for the icon and
    // removes itself within this call, which brings the count back to the start value.
    AdsHelper::S()->OnAdLoaded.Invoke(nullptr);
    EXPECT_TRUE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Ads"));
    EXPECT_FALSE(Shown(*panel, "Content/Content/+Collect/+CollectText/+Loading"));
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), before);
}

// The X closes once; the closed dialog leaves no ad-loaded handler behind.
TEST_F(PropPanelTest, TheXClosesOnce)
{
    const std::size_t before = AdsHelper::S()->OnAdLoaded.Count();
    PropPanel* panel = OpenShown(RewardType::Hint);
    // Stored before the first tap, as the button may be on its way out by the second.
    const Engine::Vector2 at = PointOf(*panel, "Content/+Close");
    TapAt(at);
    TapAt(at);
    ASSERT_TRUE(StepUntil([] { return Find<PropPanel>() == nullptr; }));
    // Two taps, one report: the second one finds the dialog already closing.
    EXPECT_EQ(Count("Prop_Pop_Hint_Close"), 1);
    EXPECT_EQ(AdsHelper::S()->OnAdLoaded.Count(), before);
}

} // namespace
