/*
 * Offers one extra prop in exchange for a rewarded ad. The type received on opening steers
 * everything after it: the look, the ad request, the prop that is added and the event names. A tap
 * on Collect only requests the ad; OnReward later commits, adds the prop and closes. The ad icon
 * follows a separate path, set once on opening and switched by the first ad that loads.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/PropPanel/PropPanel.h"

#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

namespace
{

void Toast(Lumo::LanguageDefine key)
{
    PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr(key), PropPanel::kToastSeconds);
}

} // namespace

void PropPanel::AutoUIInit()
{
    BaseDialogPanel::AutoUIInit();
    Title = BindChild<Lumo::MyTMP>(*this, "Content/+Title");
    Close = BindChild<MyButton>(*this, "Content/+Close");
    IconBg = BindChild<Engine::Image>(*this, "Content/Content/+IconBg");
    Icon = BindChild<Engine::Image>(*this, "Content/Content/+IconBg/+Icon");
    Message = BindChild<Lumo::MyTMP>(*this, "Content/Content/+Message");
    Collect = BindChild<MyButton>(*this, "Content/Content/+Collect");
    CollectText_MyTMP = BindChild<Lumo::MyTMP>(*this, "Content/Content/+Collect/+CollectText");
    Ads = BindChild<Engine::Image>(*this, "Content/Content/+Collect/+CollectText/+Ads");
    Loading_Image = BindChild<Engine::Image>(*this, "Content/Content/+Collect/+CollectText/+Loading");
    Loading_UIRotate = BindChild<UIRotate>(*this, "Content/Content/+Collect/+CollectText/+Loading");
}

void PropPanel::OnPanelOpen(const Engine::Args& args)
{
    BaseDialogPanel::OnPanelOpen(args);
    // Must be set before InitView and the first event, as both read it.
    _type = args.Get<RewardType>(0, RewardType::None);
    InitView();
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
    if (Collect)
        Collect->AddListener([this] { OnCollectClick(); });
    AdsHelper::S()->OnAdLoaded += Engine::Action<BaseAd*>::Bind(this, &PropPanel::OnAdLoaded);
    EventHelper::LogEvent(EventName("Show"));
}

void PropPanel::InitView()
{
    // Shuffle is the only type tested for, here and in EventName; any other value, None included,
    // gets the hint's look and names.
    const bool shuffle = _type == RewardType::Shuffle;
    using Lumo::LanguageDefine;
    Lumo::I18NMgr* i18n = Lumo::I18NMgr::S();
    if (Title)
        Title->SetText(i18n->GetCurrentLanguageStr(shuffle ? LanguageDefine::Popup_Shuffle_Title
                                                           : LanguageDefine::Popup_Hint_Title));
    if (Message)
        Message->SetText(i18n->GetCurrentLanguageStr(shuffle ? LanguageDefine::Popup_Shuffle_Text
                                                             : LanguageDefine::Popup_Hint_Text));
    if (IconBg)
        IconBg->SetSprite(shuffle ? shuffleBg.Get() : hintBg.Get());
    if (Icon)
    {
        // Group 2 of the test swaps the icon alone; the background depends only on the prop.
        const bool newLook = ABTestMgr::S()->GetABTestGroup("TEST_Mahjong_Button") == 2;
        if (shuffle)
            Icon->SetSprite(newLook ? shuffleIconNew.Get() : shuffleIcon.Get());
        else
            Icon->SetSprite(newLook ? hintIconNew.Get() : hintIcon.Get());
    }
    AdsHelper* ads = AdsHelper::S();
    // Either kind of ad counts as ready, so the spinner shows only when both are missing.
    ShowAdReady(ads->IsRewardReady() || ads->IsInterstitialReady());
}

void PropPanel::ShowAdReady(bool ready)
{
    if (Ads)
        Ads->gameObject()->SetActive(ready);
    if (Loading_Image)
        Loading_Image->gameObject()->SetActive(!ready);
}

std::string PropPanel::EventName(const char* moment) const
{
    // For a shuffle and the moment "Close" this gives "Prop_Pop_Shuffle_Close".
    return std::string("Prop_Pop_") + (_type == RewardType::Shuffle ? "Shuffle_" : "Hint_") + moment;
}

void PropPanel::OnAdLoaded(BaseAd* ad)
{
    (void)ad;
    // Later loads change nothing once the icon is showing, so the panel leaves the event at the
    // first one.
    UnsubscribeAdLoaded();
    ShowAdReady(true);
}

void PropPanel::UnsubscribeAdLoaded()
{
    // Can run again at teardown after the X or a loaded ad has already removed the handler; the
    // null test covers a facade that no longer exists.
    if (AdsHelper* ads = AdsHelper::S())
        ads->OnAdLoaded -= Engine::Action<BaseAd*>::Bind(this, &PropPanel::OnAdLoaded);
}

void PropPanel::OnCloseClick()
{
    // A refused tap changes nothing: the handler stays subscribed and no close is logged.
    if (!TryCommit())
        return;
    UnsubscribeAdLoaded();
    CloseSelfPanel();
    EventHelper::LogEvent(EventName("Close"));
}

void PropPanel::OnCollectClick()
{
    // Tests the commit state without taking it. Were the request itself a commit, a failed one
    // would leave both the X and Collect dead.
    if (committed() || isAnim())
        return;
    // The ad outlives this call, so its callback keeps a Ref to the panel and checks it before
    // touching any member.
    Engine::Ref<PropPanel> self(this);
    const bool shown = AdsHelper::S()->ShowRewardNew(_type,
                                                     [self](bool earned)
                                                     {
                                                         if (self)
                                                             self->OnReward(earned);
                                                     });
    // With no ad shown, the toast and its event depend on the connection: still loading when
    // online, no network otherwise.
    if (!shown && GameScripts::Core::Utilities::GameUtilities::NetAvailable())
    {
        Toast(Lumo::LanguageDefine::Toast_Ad_Loading);
        EventHelper::LogEvent("game_loading_toast_show", "from", std::string("gamepage"));
    }
    else if (!shown)
    {
        Toast(Lumo::LanguageDefine::Toast_No_Net);
        EventHelper::LogEvent("game_no_internet_toast_show", "from", std::string("gamepage"));
    }
    // Counts the tap itself, so it is logged whether or not an ad was shown.
    EventHelper::LogEvent(EventName("Click_Reward"));
}

void PropPanel::OnReward(bool earned)
{
    // An unfinished ad adds nothing and leaves the dialog open and uncommitted for another try.
    if (!earned)
    {
        Toast(Lumo::LanguageDefine::Toast_Ad_Loading);
        return;
    }
    // Guards the prop: a second reward, or one arriving after the X, stops here before AddProp.
    if (!TryCommit())
        return;
    // Kept in a local, so the event after the close does not read the panel's field.
    const RewardType type = _type;
    UserMgr::S()->AddProp(type, 1);
    EventHelper::LogEvent(EventName("Reward_Suc"));
    CloseSelfPanel();
    EventHelper::LogEvent("Prop_Reward_Suc", "type", std::string(type == RewardType::Shuffle ? "Shuffle" : "Hint"));
}

void PropPanel::OnClose()
{
    BaseDialogPanel::OnClose();
    // Covers the closes that skip the X, such as the one after a reward, so the facade keeps no
    // handler bound to a closed panel.
    UnsubscribeAdLoaded();
}

} // namespace MainGame
