#pragma once
// The game's only ad interface. At start-up it picks the ad manager for the whole run (the strategy manager over
// "Config/ad_configs_1" by default, the configuration-driven manager over "Config/ad_configs_max" for players
// installed outside the Play store or grouped into the MAX test), runs the consent request first where the consent
// test asks for it, and then answers readiness queries, shows interstitials under the frequency rule and rewarded
// ads over the price tiers, and turns the managers' callbacks into the game's ad events and revenue milestones.
//
// Decisions:
// - The watched-reward count and the interstitial time are booked when the manager accepts a show and undone when
//   the strategy manager reports that accepted show failed (onAdShowFailed); a failed replacement also ends its
//   pending reward. The configuration-driven manager reports no such failure.
// - A strategy rewarded ad closed without its reward answers the game's callback with false (and reports
//   "game_reward_ad_show_close"), as the configuration-driven path does, so a waiting screen can offer a retry.
// - Closing an ad restarts the device's audio output, which stops every source, so the main music is played
//   again when it is on.
// - The IP reply of the country grouping reaches the log only with the Net flag; the default mask sees its
//   country code.
// Main thread only.
#include "Engine/Events/Event.h"
#include "Engine/Tasks/Task.h"
#include "GameScripts/Data/RewardType.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingletonName.h"
#include "SdkAdapter/EventReports/EventArgs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaseAd;
class UmpRequest;

class AdsHelper : public Lumo::TMonoSingleton<AdsHelper>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Game]/AdsHelper"};
    static constexpr const char* InterstitialAd = "inter";
    static constexpr const char* RewardAd = "reward";
    static constexpr const char* AdNameV0 = "V0";
    static constexpr const char* AdNameV1 = "V1";
    static constexpr const char* AdNameV2 = "V2";
    static constexpr const char* AdNameV3 = "V3";
    static constexpr const char* N5 = "N5";
    static constexpr std::int64_t kCapInterstitialTime = 120000;
    static constexpr int kIpTimeoutSeconds = 5;
    static constexpr int kInterstitialMinLevel = 10;

    AdsHelper();
    ~AdsHelper() override;

    void OnSingletonInit() override;

    // Called once by the start-up's outside-services step; runs on by itself.
    void Init();
    // Starts the strategy manager unless a manager was started; the start-up consent request calls it at its end.
    void InitAdmob();
    void ShowInterstitial(bool win, bool skipCheck);
    void Level5ShowInter();
    // `adName` is a price tier, or empty for any.
    bool IsInterstitialReady(const std::string& adName = "");
    bool IsRewardReady(const std::string& adName = "");
    // True when an ad (rewarded, or an interstitial in its place) is being shown; the callback is called only then.
    bool ShowRewardNew(RewardType rewardType, std::function<void(bool)> callback);
    std::string GetInterstitialAdName(const std::string& adName);

    int RewardCount() const { return _watchRewardCount; }
    bool IsShowAds() const { return _isShowAds; }
    void SetIsShowAds(bool value) { _isShowAds = value; }
    bool CheckUseMaxAds() const { return !_useAdmob; }
    std::int64_t GetCapInterstitialTime() const { return kCapInterstitialTime; }
    bool initialized() const { return _initialized; }

    static std::string GetRewardType(RewardType type);
    // The value's own name, as the click event names it.
    static std::string RewardTypeName(RewardType type);

    Engine::Event<BaseAd*> OnAdLoaded;

private:
    // A booking made when a show was accepted, undone if that show fails before its impression.
    struct PendingBooking
    {
        bool rewardCounted = false;
        std::optional<std::int64_t> previousLastTime;
    };

    Engine::Task<> InitAsync();
    Engine::Task<> GroupByCountry();
    void InitStrategyAdsMgr();
    void InitAdsMgr();

    bool CheckAdsCap() const;
    bool IsAdReady(bool reward, const std::string& adName);
    bool ShowInter(const std::string& adName);
    bool ShowRewardWithPrice();
    void OnRewardCompleted(bool reward);
    bool ShowReward();
    bool ShowInterstitialReward();
    void OnAdsMgrRewardCompleted(BaseAd* ad, bool reward);
    // The rewarded events' parameters on the configuration-driven path.
    EventArgs RewardArgs();
    void AddWatchRewardCount();

    void OnAdShow(BaseAd* ad);
    void OnAdClose(BaseAd* ad);
    void OnAdClick(BaseAd* ad);
    void OnAdShowFailed(BaseAd* ad);
    void ForwardAdLoaded(BaseAd* ad);
    void OnStrategyAdsMgrRevenueEvent(double value);
    void OnAdsMgrRevenueEvent(double value);

    std::int64_t _lastTime = 0;
    int _watchRewardCount = 0;
    bool _isWin = false;
    RewardType _rewardType = RewardType::None;
    bool _isShowAds = false;
    bool _isReplaceReward = false;
    bool _useAdmob = true;
    bool _initialized = false;
    // A strategy rewarded ad is showing and has not reported its reward yet.
    bool _awaitingReward = false;
    std::function<void(bool)> _onAdReward;
    const std::vector<std::string> AdNames{AdNameV0, AdNameV1, AdNameV2, AdNameV3, N5};
    std::optional<PendingBooking> _pendingBooking;
    std::shared_ptr<UmpRequest> _umpRequest;
};
