/*
 * Defines the requests a strategy answers and the events it raises. Requests go down through the
 * pure virtual methods; ad events come back up through the On... methods, each of which raises the
 * matching OnStrategy... event for outside subscribers. A subclass connects its adapters to those
 * methods, so one subscription to the strategy covers its adapters.
 */
#pragma once
// The abstract ad strategy of the strategy manager: it answers readiness and show requests by placement and tier
// over its adapters and merges their events into its own. Main thread only.
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/AdStrategyInfo.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"

#include <memory>
#include <string>

class BaseAdStrategy
{
public:
    // The parameter config hides the member of the same name and is moved from, so code added to
    // this body would have to write this->config.
    BaseAdStrategy(std::shared_ptr<AdPlatformConfig> config, AdStrategyInfo info, bool removeAds)
        : config(std::move(config)), isRemoveAds(removeAds), adStrategyInfo(info)
    {
    }
    virtual ~BaseAdStrategy() = default;
    // A subclass may hand this to its adapters' handlers, as VeskAdStrategy does; a copy would
    // share the adapters while their events still went to the original.
    BaseAdStrategy(const BaseAdStrategy&) = delete;
    BaseAdStrategy& operator=(const BaseAdStrategy&) = delete;

    virtual void UpdateLevel(int level) = 0;
    virtual void InitAds() = 0;
    virtual void PreLoadAds() = 0;
    virtual void RemoveAds() = 0;
    virtual void CheckAdState() = 0;
    virtual bool IsAdReady(AdType adType, const std::string& adScene, const std::string& adName, bool log) = 0;
    virtual bool ShowBanner(const std::string& adScene) = 0;
    virtual void HideBanner() = 0;
    virtual bool ShowInterstitial(const std::string& adScene, const std::string& adName) = 0;
    virtual bool ShowReward(const std::string& adScene, const std::string& adName) = 0;
    virtual std::string GetAdState(AdType adType, const std::string& adScene) = 0;
    virtual AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName) = 0;
    // An override replaces the Invoke as well, so it must raise OnStrategyAdShow itself or
    // subscribers never hear of the show. The same holds for OnAdClose.
    virtual void OnAdShow(BaseAd* ad) { OnStrategyAdShow.Invoke(ad); }
    virtual void OnAdClose(BaseAd* ad) { OnStrategyAdClose.Invoke(ad); }

    Engine::Event<BaseAd*> OnStrategyAdLoaded;
    Engine::Event<BaseAd*> OnStrategyAdLoadFailed;
    Engine::Event<BaseAd*> OnStrategyAdShow;
    Engine::Event<BaseAd*, bool> OnStrategyAdReward;
    Engine::Event<BaseAd*> OnStrategyAdClick;
    Engine::Event<BaseAd*> OnStrategyAdClose;
    AdRevenueEvent OnStrategyAdRevenue;
    Engine::Event<BaseAd*> OnStrategyAdShowFailed;

protected:
    void OnAdLoaded(BaseAd* ad) { OnStrategyAdLoaded.Invoke(ad); }
    void OnAdLoadFailed(BaseAd* ad) { OnStrategyAdLoadFailed.Invoke(ad); }
    void OnAdReward(BaseAd* ad, bool isSuccess) { OnStrategyAdReward.Invoke(ad, isSuccess); }
    void OnAdClick(BaseAd* ad) { OnStrategyAdClick.Invoke(ad); }
    void OnAdShowFailed(BaseAd* ad) { OnStrategyAdShowFailed.Invoke(ad); }
    // The strings are taken by value so that they can be moved along the chain from adapter to
    // strategy to subscriber.
    void OnAdRevenue(double value, std::string currency, AdPlatform platform, std::string mediation,
                     std::string precision, std::string format, std::string adUnit, AdType type)
    {
        OnStrategyAdRevenue.Invoke(value, std::move(currency), platform, std::move(mediation), std::move(precision),
                                   std::move(format), std::move(adUnit), type);
    }

    std::shared_ptr<AdPlatformConfig> config;
    bool isRemoveAds = false;
    AdStrategyInfo adStrategyInfo;
};
