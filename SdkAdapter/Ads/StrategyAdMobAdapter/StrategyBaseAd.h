#pragma once
// The strategy path's base of every ad unit: its owning adapter, its load-strategy flags and the retry index its
// events report (-1 until an adapter sets one). A unit of the normal strategy retries and reloads itself; a
// waterfall unit leaves every load to its adapter. Hooks reach the adapter on the main thread.
#include "SdkAdapter/Ads/AdStrategyInfo.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include <memory>

class BaseStrategyAdapter;

class StrategyBaseAd : public BaseAd
{
public:
    StrategyBaseAd(std::shared_ptr<AdConfig> config, std::weak_ptr<BaseStrategyAdapter> owner,
                   AdLoadStrategy loadStrategy);

    void Init(std::shared_ptr<AdConfig> config) override { m_Config = std::move(config); }
    void UpdateRetryCount(int index) override;
    void OnAdLoadSuccess() override;
    void OnAdLoadFailed() override;
    void OnAdShow() override;
    void OnAdShowEvent() override {}
    void OnAdReward(bool reward) override;
    void OnAdClick() override;
    void OnAdClickEvent() override {}
    void OnAdClose() override;
    void OnAdLoadTimeOut() override;

    // The retry index of the load events: the one an adapter set, else the unit's own reload count.
    int RetryCount() const { return retryCount == -1 ? m_TryReloadCount : retryCount; }
    int rawRetryCount() const { return retryCount; }
    AdLoadStrategy loadStrategy() const { return adLoadStrategy; }

protected:
    bool slow() const { return AdLoadStrategyExtensions::HasStrategy(adLoadStrategy, AdLoadStrategy::Slow); }

    std::weak_ptr<BaseStrategyAdapter> adapter;
    AdLoadStrategy adLoadStrategy;
    int retryCount = -1;
};
