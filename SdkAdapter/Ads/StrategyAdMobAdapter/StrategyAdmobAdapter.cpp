/*
 * Runs two separate tracks, interstitial and rewarded, with _skip holding back only the
 * interstitial one. PreLoadAds issues the first loads from the units InitAds built; CheckAdState
 * schedules delayed starts, and each start sets up the repeating timer that runs CheckUnits.
 * UpdateSkip can open the interstitial track later with the same preload and delayed start. Timer
 * callbacks hold the adapter weakly, so they do nothing once it is gone.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobAdapter.h"

#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

namespace
{

// Seconds. The 15-second gap keeps two checks of equal period from falling together when
// CheckAdState starts both.
constexpr float kInterCheckDelay = 30.0f;
constexpr float kRewardCheckDelay = 45.0f;

} // namespace

StrategyAdmobAdapter::StrategyAdmobAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info,
                                           bool removeAds, bool skip)
    : BaseAdmobStrategyAdapter(std::move(configs), info, removeAds), _skip(skip)
{
    AdsLog::Log("init StrategyAdmobAdapter, skip = " + AdsLog::Bool(skip));
}

float StrategyAdmobAdapter::CheckPeriod() const
{
    return AdLoadStrategyExtensions::HasStrategy(adStrategy.loadStrategy, AdLoadStrategy::Slow) ? 180.0f : 60.0f;
}

void StrategyAdmobAdapter::PreLoadAds(AdType type)
{
    if (type == AdType::All || type == AdType::Interstitial)
        PreLoadInterstitials();
    if (type == AdType::All || type == AdType::Reward)
        PreLoadRewards();
}

void StrategyAdmobAdapter::PreLoadInterstitials()
{
    AdsLog::Log("PreLoadInterstitialAds, skip = " + AdsLog::Bool(_skip));
    // The units still exist while skipped and can be looked up; they are just not loaded here.
    if (!_skip)
        ForEachAd(interstitials, [](const std::shared_ptr<BaseAd>& ad) { ad->LoadAd(); });
}

void StrategyAdmobAdapter::PreLoadRewards()
{
    ForEachAd(rewards, [](const std::shared_ptr<BaseAd>& ad) { ad->LoadAd(); });
}

void StrategyAdmobAdapter::CheckAdState()
{
    const std::weak_ptr<BaseStrategyAdapter> self = weak_from_this();
    // When skipped, no interstitial check is scheduled here; UpdateSkip does that once the skip is
    // lifted.
    if (!_skip)
        Lumo::Timer::S()->Post2Scale(
            OnAdapter<StrategyAdmobAdapter>(self, [](StrategyAdmobAdapter& a) { a.StartInterCheck(); }),
            kInterCheckDelay);
    Lumo::Timer::S()->Post2Scale(
        OnAdapter<StrategyAdmobAdapter>(self, [](StrategyAdmobAdapter& a) { a.StartRewardCheck(); }),
        kRewardCheckDelay);
}

void StrategyAdmobAdapter::CheckUnits(const Placements& placements)
{
    ForEachAd(placements,
              [](const std::shared_ptr<BaseAd>& ad)
              {
                  // IsReady may itself start a load, and ReloadWhenStale then declines because the
                  // unit is loading. The cast relies on InitAds putting only full-screen units in
                  // these lists.
                  if (!ad->IsReady(true))
                      std::static_pointer_cast<StrategyAdmobFullScreenAd>(ad)->ReloadWhenStale();
              });
}

void StrategyAdmobAdapter::StartInterCheck()
{
    // Tested again because the skip may have been switched on during the 30-second delay.
    if (_skip)
        return;
    _checkInterTimerId = Lumo::Timer::S()->Post2Scale(
        OnAdapter<StrategyAdmobAdapter>(weak_from_this(), [](StrategyAdmobAdapter& a) { CheckUnits(a.interstitials); }),
        CheckPeriod(), -1);
}

void StrategyAdmobAdapter::StartRewardCheck()
{
    _checkRewardTimerId = Lumo::Timer::S()->Post2Scale(
        OnAdapter<StrategyAdmobAdapter>(weak_from_this(), [](StrategyAdmobAdapter& a) { CheckUnits(a.rewards); }),
        CheckPeriod(), -1);
}

std::string StrategyAdmobAdapter::GetAdState(AdType adType, const std::string& adScene)
{
    return VeskAdEvent::FormatAdState(GetAds(adType, adScene, ""));
}

// Asks for a retry after a timed-out load, for Normal units only and not when the KeepTimeoutBug
// flag is set. TryAdReload still applies its own retry limit.
void StrategyAdmobAdapter::OnAdLoadTimeOut(BaseAd* ad)
{
    if (!AdLoadStrategyExtensions::HasStrategy(adStrategy.loadStrategy, AdLoadStrategy::KeepTimeoutBug) &&
        ad->adConfig()->strategy() == AdStrategy::Normal)
        ad->TryAdReload();
}

void StrategyAdmobAdapter::UpdateSkip(bool skip)
{
    AdsLog::Log("[UpdateSkip] skip = " + AdsLog::Bool(skip) + ", old skip = " + AdsLog::Bool(_skip));
    if (skip)
    {
        // Switching on only sets the flag: loaded interstitials stay, and a delayed start still
        // waiting will return without creating its timer.
        _skip = true;
        return;
    }
    // Repeating false changes nothing, which avoids a second preload and a second check timer.
    if (!_skip)
        return;
    // Must come before the preload, since PreLoadInterstitials does nothing while the flag is set.
    _skip = false;
    PreLoadAds(AdType::Interstitial);
    Lumo::Timer::S()->Post2Scale(
        OnAdapter<StrategyAdmobAdapter>(weak_from_this(), [](StrategyAdmobAdapter& a) { a.StartInterCheck(); }),
        kInterCheckDelay);
}
