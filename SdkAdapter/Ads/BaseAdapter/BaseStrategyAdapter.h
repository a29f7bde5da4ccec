#pragma once
// The abstract adapter of the strategy path: it owns the ad units of one list of configurations that the strategy
// hands it, answers readiness and show requests by placement and tier name, and passes its units' events up as its
// own events (slots 12 to 18 are the units' end of those hooks). Main thread only.
#include "Engine/Events/Event.h"
#include "SdkAdapter/Ads/AdConfig.h"
#include "SdkAdapter/Ads/AdStrategyInfo.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include <memory>
#include <string>
#include <vector>

using AdList = std::vector<std::shared_ptr<BaseAd>>;
// (value, currency, platform, mediation, precision, format, adUnit, type)
using AdRevenueEvent =
    Engine::Event<double, std::string, AdPlatform, std::string, std::string, std::string, std::string, AdType>;

class BaseStrategyAdapter : public std::enable_shared_from_this<BaseStrategyAdapter>
{
public:
    BaseStrategyAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info, bool removeAds)
        : configs(std::move(configs)), isRemovedAds(removeAds), adStrategy(info)
    {
    }
    virtual ~BaseStrategyAdapter() = default;
    BaseStrategyAdapter(const BaseStrategyAdapter&) = delete;
    BaseStrategyAdapter& operator=(const BaseStrategyAdapter&) = delete;

    virtual void InitAds() = 0;
    virtual void RemoveAds() = 0;
    virtual void CheckAdState() = 0;
    virtual void PreLoadAds(AdType type) = 0;
    virtual void LoadAds(AdType adType, const std::string& adScene) = 0;
    virtual bool IsReady(AdType adType, const std::string& adScene, const std::string& adName, bool log) = 0;
    virtual bool ShowAds(AdType adType, const std::string& adScene, const std::string& adName) = 0;
    virtual void HideAds(AdType adType, const std::string& adScene) = 0;
    virtual std::string GetAdState(AdType adType, const std::string& adScene) = 0;
    virtual AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName) = 0;
    virtual void ShowedInter(BaseAd* baseAd) = 0;
    virtual void OnAdLoaded(BaseAd* ad) { OnStrategyAdLoaded.Invoke(ad); }
    virtual void OnAdLoadFailed(BaseAd* ad) { OnStrategyAdLoadFailed.Invoke(ad); }
    virtual void OnAdShow(BaseAd* ad) { OnStrategyAdShow.Invoke(ad); }
    virtual void OnAdReward(BaseAd* ad, bool reward) { OnStrategyAdReward.Invoke(ad, reward); }
    virtual void OnAdClick(BaseAd* ad) { OnStrategyAdClick.Invoke(ad); }
    virtual void OnAdClosed(BaseAd* ad) { OnStrategyAdClose.Invoke(ad); }
    virtual void OnAdLoadTimeOut(BaseAd*) {}
    // A show the SDK had accepted failed: nothing is booked for it.
    virtual void OnAdShowFailed(BaseAd* ad) { OnStrategyAdShowFailed.Invoke(ad); }

    const AdStrategyInfo& strategyInfo() const { return adStrategy; }

    Engine::Event<BaseAd*> OnStrategyAdLoaded;
    Engine::Event<BaseAd*> OnStrategyAdLoadFailed;
    Engine::Event<BaseAd*> OnStrategyAdShow;
    Engine::Event<BaseAd*, bool> OnStrategyAdReward;
    Engine::Event<BaseAd*> OnStrategyAdClick;
    Engine::Event<BaseAd*> OnStrategyAdClose;
    AdRevenueEvent OnStrategyAdRevenue;
    Engine::Event<BaseAd*> OnStrategyAdShowFailed;

protected:
    std::vector<std::shared_ptr<AdConfig>> configs;
    bool isRemovedAds = false;
    AdStrategyInfo adStrategy;
};
