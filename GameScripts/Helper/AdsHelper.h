#pragma once
// The game's only ad interface. Until the ad managers exist it answers every readiness query with "no ad ready",
// shows nothing and logs each request, so the screens already take their no-ad paths.
// Main thread only.
#include "Engine/Events/Event.h"
#include "GameScripts/Data/RewardType.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"

#include <functional>
#include <string>

class BaseAd;

class AdsHelper : public Lumo::TMonoSingleton<AdsHelper>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Game]/AdsHelper"};
    static constexpr const char* InterstitialAd = "inter";
    static constexpr const char* RewardAd = "reward";

    void OnSingletonInit() override;

    // Called once by the start-up's outside-services step.
    void Init();
    void ShowInterstitial(bool win, bool skipCheck);
    // The success screen's Next: an interstitial on level 5 for the A/B group that asks for one.
    void Level5ShowInter();
    bool IsInterstitialReady(const std::string& adName = "") const;
    bool IsRewardReady(const std::string& adName = "") const;
    // True when an ad is being shown; the callback is called only then.
    bool ShowRewardNew(RewardType rewardType, std::function<void(bool)> callback);

    int RewardCount() const { return _watchRewardCount; }
    bool IsShowAds() const { return _isShowAds; }
    void SetIsShowAds(bool value) { _isShowAds = value; }

    static std::string GetRewardType(RewardType type);

    // Raised for every ad that finishes loading.
    Engine::Event<BaseAd*> OnAdLoaded;

private:
    int _watchRewardCount = 0;
    bool _isShowAds = false;
};
