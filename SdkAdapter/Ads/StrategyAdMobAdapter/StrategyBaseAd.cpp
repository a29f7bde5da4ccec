/*
 * Turns a unit's load and show results into calls on its adapter and into logged events, holding
 * the adapter weakly so that a unit outliving it still logs and, under the normal strategy, still
 * reloads.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyBaseAd.h"

#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

StrategyBaseAd::StrategyBaseAd(std::shared_ptr<AdConfig> config, std::weak_ptr<BaseStrategyAdapter> owner,
                               AdLoadStrategy loadStrategy)
    : BaseAd(std::move(config)), adapter(std::move(owner)), adLoadStrategy(loadStrategy)
{
    m_TryReloadMax = slow() ? 2 : 3;
}

void StrategyBaseAd::UpdateRetryCount(int index)
{
    // With m_TryReloadCount at 2, an index of -1 stores 2, while an index of 0 stores 0.
    retryCount = index == -1 ? m_TryReloadCount : index;
}

void StrategyBaseAd::OnAdLoadSuccess()
{
    if (auto owner = adapter.lock())
        owner->OnAdLoaded(this);
}

void StrategyBaseAd::OnAdLoadFailed()
{
    // Comes before the adapter's hook, so the adapter sees the unit after its own retry step.
    if (m_Config->strategy() == AdStrategy::Normal)
        TryAdReload();
    if (auto owner = adapter.lock())
        owner->OnAdLoadFailed(this);
}

void StrategyBaseAd::OnAdShow()
{
    if (auto owner = adapter.lock())
        owner->OnAdShow(this);
    VeskAdEvent::LogEvent(VeskAdEvent::v_ad_show, *this, retryCount);
}

void StrategyBaseAd::OnAdReward(bool reward)
{
    if (auto owner = adapter.lock())
        owner->OnAdReward(this, reward);
    VeskAdEvent::LogEvent(VeskAdEvent::v_ad_rewarded, *this, retryCount);
}

void StrategyBaseAd::OnAdClick()
{
    if (auto owner = adapter.lock())
        owner->OnAdClick(this);
}

void StrategyBaseAd::OnAdClose()
{
    if (auto owner = adapter.lock())
        owner->OnAdClosed(this);
    if (m_Config->strategy() == AdStrategy::Normal)
        LoadAd();
    VeskAdEvent::LogEvent(VeskAdEvent::v_ad_close, *this, retryCount);
}

void StrategyBaseAd::OnAdLoadTimeOut()
{
    if (auto owner = adapter.lock())
        owner->OnAdLoadTimeOut(this);
    // sendEvent silences only the event. The adapter is told either way, because a waterfall moves
    // to its next tier on this call.
    if (sendEvent)
        VeskAdEvent::LogEvent(VeskAdEvent::v_ad_load_timeout, *this, retryCount);
}
