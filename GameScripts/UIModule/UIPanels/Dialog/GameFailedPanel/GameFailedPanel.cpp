/*
 * Offers a revive or a restart after a lost board and turns the player's choice into an event for
 * the game screen. Opening fills the view from the arguments and the owned shuffle count, then
 * waits for a tap or for an ad to load. Each final choice goes through TryCommit before its
 * effects, which also guarantees that the CloseSelfPanel after it is not dropped by a running
 * animation. The ad route is split in two: the tap makes the request, and OnReward finishes the
 * revive when the result arrives.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/GameFailedPanel/GameFailedPanel.h"

#include "GameScripts/App/GameEvent.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Manager/UserMgr.h"
#include "GameScripts/UIModule/UIPanels/UIBind.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"

namespace MainGame
{

namespace
{

void Toast(Lumo::LanguageDefine key)
{
    PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr(key), GameFailedPanel::kToastSeconds);
}

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

void GameFailedPanel::AutoUIInit()
{
    BaseDialogPanel::AutoUIInit();
    Close = BindChild<MyButton>(*this, "Content/+Close");
    Tiles = BindChild<Lumo::MyTMP>(*this, TilesPath());
    Shuffle = BindChild<MyButton>(*this, "Content/Content/+Shuffle");
    HasCount = BindChild<Engine::RectTransform>(*this, "Content/Content/+Shuffle/+HasCount");
    Count = BindChild<Lumo::MyTMP>(*this, "Content/Content/+Shuffle/+HasCount/Image/+Count");
    Ads = BindChild<Engine::RectTransform>(*this, "Content/Content/+Shuffle/+Ads");
    AdsIcon = BindChild<Engine::Image>(*this, "Content/Content/+Shuffle/+Ads/Text/+AdsIcon");
    Loading_Image = BindChild<Engine::Image>(*this, "Content/Content/+Shuffle/+Ads/Text/+Loading");
    Loading_UIRotate = BindChild<UIRotate>(*this, "Content/Content/+Shuffle/+Ads/Text/+Loading");
    Restart = BindChild<MyButton>(*this, "Content/Content/+Restart");
}

void GameFailedPanel::OnPanelOpen(const Engine::Args& args)
{
    // The base call comes first and, with an animation set up, raises the animation flag, so the
    // buttons wired below ignore taps until the pop-in ends.
    BaseDialogPanel::OnPanelOpen(args);
    // The total comes first here but second in TilesText: arguments [144, 12] show as 12 left of
    // 144. A missing argument reads as 0.
    _count = args.Get<int>(0, 0);
    _mahjongCount = args.Get<int>(1, 0);
    _shuffle = UserMgr::S()->Shuffle();
    InitView();
    if (Close)
        Close->AddListener([this] { OnCloseClick(); });
    if (Shuffle)
        Shuffle->AddListener([this] { OnShuffleClick(); });
    if (Restart)
        Restart->AddListener([this] { OnRestartClick(); });
    AdsHelper::S()->OnAdLoaded += Engine::Action<BaseAd*>::Bind(this, &GameFailedPanel::OnAdLoaded);
    AudioHelper::S()->PlaySoundShoot("gamefailed");
    EventHelper::LogEvent("Revive_Page_Show", "shuffle", _shuffle);
}

std::string GameFailedPanel::TilesText(int left, int total)
{
    return std::to_string(left) + "<color=#C32100>/" + std::to_string(total) + "</color>";
}

void GameFailedPanel::InitView()
{
    if (Tiles)
        Tiles->SetText(TilesText(_mahjongCount, _count));
    // The two badges exclude each other: a count of 0 shows the ad offer, a count of 3 shows the
    // number 3.
    if (Ads)
        Ads->gameObject()->SetActive(_shuffle < 1);
    if (HasCount)
        HasCount->gameObject()->SetActive(_shuffle > 0);
    if (Count)
        Count->SetText(std::to_string(_shuffle));
    AdsHelper* ads = AdsHelper::S();
    ShowAdReady(ads->IsRewardReady() || ads->IsInterstitialReady());
}

void GameFailedPanel::ShowAdReady(bool ready)
{
    if (AdsIcon)
        AdsIcon->gameObject()->SetActive(ready);
    if (Loading_Image)
        Loading_Image->gameObject()->SetActive(!ready);
}

void GameFailedPanel::OnAdLoaded(BaseAd* ad)
{
    (void)ad;
    // One loaded ad is enough to settle the icon, so the panel stops listening before it swaps the
    // spinner for it.
    UnsubscribeAdLoaded();
    ShowAdReady(true);
}

void GameFailedPanel::UnsubscribeAdLoaded()
{
    // Removal rebuilds the same object and method pair that was added on open. The X, the first
    // loaded ad and teardown all come through here, so it may run more than once, and a null
    // facade is skipped.
    if (AdsHelper* ads = AdsHelper::S())
        ads->OnAdLoaded -= Engine::Action<BaseAd*>::Bind(this, &GameFailedPanel::OnAdLoaded);
}

void GameFailedPanel::OnCloseClick()
{
    if (!TryCommit())
        return;
    UnsubscribeAdLoaded();
    CloseSelfPanel();
    EventHelper::LogEvent("Revive_Page_Close");
}

void GameFailedPanel::OnShuffleClick()
{
    // Only tests the guard instead of committing, because the ad route below may show nothing and
    // must leave the buttons usable.
    if (committed() || isAnim())
        return;
    // Reads the live count rather than _shuffle, which is the number taken at opening for the
    // view.
    if (UserMgr::S()->Shuffle() > 0)
    {
        // The result can be ignored: both conditions for a refusal were ruled out at the top of
        // this method.
        TryCommit();
        UserMgr::S()->UseProp(RewardType::Shuffle);
        Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::ReviveGame);
        CloseSelfPanel();
        EventHelper::LogEvent("Revive_Page_Click_Shuffle_Use");
        EventHelper::LogEvent("User_Revive");
        return;
    }
    AdsHelper* ads = AdsHelper::S();
    EventHelper::LogEvent(
        "Revive_Page_Click_Shuffle_Reward",
        MakeEventArgs({{"rvcache", YesNo(ads->IsRewardReady())}, {"intercache", YesNo(ads->IsInterstitialReady())}}));
    // The result can arrive long after the tap, so the callback holds a Ref and tests it instead
    // of relying on a bare this.
    Engine::Ref<GameFailedPanel> self(this);
    if (ads->ShowRewardNew(RewardType::Shuffle,
                           [self](bool earned)
                           {
                               if (self)
                                   self->OnReward(earned);
                           }))
        return;
    // Reached when no ad was shown; the connection decides whether the player is told to wait for
    // an ad or that the network is missing.
    if (GameScripts::Core::Utilities::GameUtilities::NetAvailable())
    {
        Toast(Lumo::LanguageDefine::Toast_Ad_Loading);
        EventHelper::LogEvent("game_loading_toast_show", "from", std::string("failpage"));
    }
    else
    {
        Toast(Lumo::LanguageDefine::Toast_No_Net);
        EventHelper::LogEvent("game_no_internet_toast_show", "from", std::string("failpage"));
    }
}

void GameFailedPanel::OnReward(bool earned)
{
    // An ad that was not earned leaves the dialog uncommitted, so the player can ask again or
    // choose Restart.
    if (!earned)
    {
        Toast(Lumo::LanguageDefine::Toast_Ad_Loading);
        return;
    }
    // No shuffle is spent on this route. The commit check stops a late reward from reviving a
    // dialog that was already closed or restarted.
    if (!TryCommit())
        return;
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::ReviveGame);
    CloseSelfPanel();
    EventHelper::LogEvent("User_Revive");
}

void GameFailedPanel::OnRestartClick()
{
    if (!TryCommit())
        return;
    // Logged before GameFailed is sent, since that event leads to the retry count being raised; a
    // seed of 2 is reported as 3.
    EventHelper::LogEvent("User_Click_Restart", "time", Manager::LevelMgr::S()->LevelCache().seed + 1);
    Lumo::EnumEventSystem::S()->Send(Mahjong::GameEvent::GameFailed);
    CloseSelfPanel();
}

void GameFailedPanel::OnClose()
{
    BaseDialogPanel::OnClose();
    UnsubscribeAdLoaded();
}

} // namespace MainGame
