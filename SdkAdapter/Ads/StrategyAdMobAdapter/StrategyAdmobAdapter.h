#pragma once
// The normal adapter: it loads all of its units at once and lets each unit retry on its own; two repeating
// game-time checks (180 s with Slow, else 60 s; started 30 s and 45 s after CheckAdState) ask every unit for
// its readiness, which re-arms a unit whose retries are used up, and reload a normal unit whose loaded ad can no
// longer be shown. Main thread only.
#include "SdkAdapter/Ads/StrategyAdMobAdapter/BaseAdmobStrategyAdapter.h"

class StrategyAdmobAdapter final : public BaseAdmobStrategyAdapter
{
public:
    StrategyAdmobAdapter(std::vector<std::shared_ptr<AdConfig>> configs, AdStrategyInfo info, bool removeAds,
                         bool skip);

    void CheckAdState() override;
    void PreLoadAds(AdType type) override;
    void LoadAds(AdType, const std::string&) override {}
    std::string GetAdState(AdType adType, const std::string& adScene) override;
    void ShowedInter(BaseAd*) override {}
    void OnAdLoadTimeOut(BaseAd* ad) override;
    void UpdateSkip(bool skip);

    int checkInterTimerId() const { return _checkInterTimerId; }
    int checkRewardTimerId() const { return _checkRewardTimerId; }

private:
    void PreLoadInterstitials();
    void PreLoadRewards();
    void StartInterCheck();
    void StartRewardCheck();
    float CheckPeriod() const;
    static void CheckUnits(const Placements& placements);

    int _checkInterTimerId = -1;
    int _checkRewardTimerId = -1;
    bool _skip = false;
};
