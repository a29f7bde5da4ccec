#pragma once
// The layered waterfall strategy: over one AdMob platform configuration it builds up to three adapters in order of
// precedence (the waterfall over list 0, the normal adapter over list 1, a second waterfall over list 2 with a
// 30-second check delay), preloads interstitials and, 10 seconds of real time later, rewarded ads, answers
// readiness and show requests by asking the adapters in that order, and relays every adapter event unchanged.
// Main thread only.
#include "SdkAdapter/Ads/Strategy/BaseAdStrategy.h"

#include <vector>

class StrategyAdmobAdapter;
class VeskStrategyAdmobAdapter;

class VeskAdStrategy final : public BaseAdStrategy
{
public:
    static constexpr float kRewardPreloadDelay = 10.0f;

    VeskAdStrategy(std::shared_ptr<AdPlatformConfig> config, bool removeAds, AdStrategyInfo strategy, int level);

    void UpdateLevel(int level) override;
    void InitAds() override;
    void PreLoadAds() override;
    void RemoveAds() override;
    void CheckAdState() override;
    bool IsAdReady(AdType adType, const std::string& adScene, const std::string& adName, bool log) override;
    bool ShowBanner(const std::string& adScene) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::string& adScene, const std::string& adName) override;
    bool ShowReward(const std::string& adScene, const std::string& adName) override;
    std::string GetAdState(AdType adType, const std::string& adScene) override;
    AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName) override;
    void OnAdShow(BaseAd* ad) override;

    const std::vector<std::shared_ptr<BaseStrategyAdapter>>& adapters() const { return _adapters; }

private:
    void Subscribe(BaseStrategyAdapter& adapter);
    bool Show(AdType type, const std::string& adScene, const std::string& adName);

    std::vector<std::shared_ptr<BaseStrategyAdapter>> _adapters;
    int _level = 0;
    AdStrategyInfo _strategyInfo;
    std::shared_ptr<VeskStrategyAdmobAdapter> _veskAdapter;
    std::shared_ptr<VeskStrategyAdmobAdapter> _veskAdapter2;
    std::shared_ptr<StrategyAdmobAdapter> _adapter;
    int _skipLevel = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true); // timers check it: the strategy may be gone
};
