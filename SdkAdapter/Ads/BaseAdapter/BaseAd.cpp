/*
 * Supplies the default event hooks, which pass a unit's events to AdsMgr and drive its load cycle.
 * For units of the Normal strategy, a failure leads to a retry and a close to a fresh load.
 */
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"

#include <random>

void BaseAd::OnAdLoadSuccess()
{
    m_TryReloadCount = 0;
    AdsMgr::S()->onAdLoaded.Invoke(this);
}

void BaseAd::OnAdLoadFailed()
{
    AdsMgr::S()->onAdLoadFailed.Invoke(this);
    if (m_Config->strategy() == AdStrategy::Normal)
        TryAdReload();
}

void BaseAd::OnAdShow()
{
    AdsMgr::S()->onAdShow.Invoke(this);
}

void BaseAd::OnAdShowEvent()
{
    AdsMgr::S()->onAdShowEvent.Invoke(this);
}

void BaseAd::OnAdReward(bool reward)
{
    if (auto& callback = AdsMgr::S()->onAdReward)
        callback(this, reward);
}

void BaseAd::OnAdClick()
{
    AdsMgr::S()->onAdClick.Invoke(this);
}

void BaseAd::OnAdClickEvent()
{
    AdsMgr::S()->onAdClickEvent.Invoke(this);
}

void BaseAd::OnAdClose()
{
    AdsMgr::S()->onAdClose.Invoke(this);
    if (m_Config->strategy() == AdStrategy::Normal)
        LoadAd();
}

void BaseAd::UpdateSimple()
{
    static thread_local std::mt19937 random{std::random_device{}()};
    // The limit is a fraction, not a percentage: 0.1 would set the flag in about one draw of ten.
    sendEvent = std::uniform_real_distribution<double>(0.0, 1.0)(random) <= StrategyAdsMgr::SimpleEventPercentage;
}
