#pragma once
// The strategy ad manager, the default of the facade's two ad managers: it reads one AdMob platform configuration,
// builds the waterfall strategy over it, answers readiness and show requests by placement and price tier, relays
// the strategy's ad events, and books every paid impression (attribution, "ad_impression_revenue", the social
// SDK's "AdImpression", the lifetime value "life_time_ad_value" and the counts "inter_count" / "reward_count" in
// the plain preferences) on the main thread.
//
// Decisions:
// - A configuration whose names do not parse ends the start-up routine with the parse error (logged by the
//   routine guard); the manager then serves no ads for the run, as with a missing or unreadable asset.
// - onAdShowFailed is raised when a show the SDK had accepted fails, so that the facade books neither a watched
//   reward nor an interstitial time for it.
// Main thread, except OnAdRevenue, which any thread may call.
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/AdStrategyInfo.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BaseAdStrategy;

class StrategyAdsMgr : public Lumo::TSingleton<StrategyAdsMgr>
{
public:
    static constexpr double SimpleEventPercentage = 1.0;
    static constexpr const char* m_LifeTimeValueKey = "life_time_ad_value";
    static constexpr const char* KEY_REWARD_COUNT = "reward_count";
    static constexpr const char* KEY_INTER_COUNT = "inter_count";

    StrategyAdsMgr();
    ~StrategyAdsMgr() override;

    // Frame-stepped; the facade runs it once with "Config/ad_configs_1".
    Engine::Routine Init(std::string configFile, bool removeAds, int level, AdStrategyInfo info);

    bool IsAdReady(AdType adType, const std::string& adScene, const std::string& adName);
    bool ShowInter(const std::string& sceneName, const std::string& adName);
    bool ShowReward(const std::string& sceneName, const std::string& adName,
                    std::function<void(BaseAd*, bool)> callback, bool retry);
    AdList GetAds(AdType adType, const std::string& adScene, const std::string& adName);
    // Any thread: the booking runs on the main thread in the next frame.
    void OnAdRevenue(double value, const std::string& currency, AdPlatform adPlatform, const std::string& mediation,
                     const std::string& precision, const std::string& format, const std::string& adUnit, AdType adType);
    void UpdateLevel(int level);
    void RemoveAds();
    void PreLoadAllAd();
    void StartCheckAdState();

    double ltv() const { return m_LifeTimeValue; }
    int RewardCount() const { return _rewardCount; }
    int InterCount() const { return _interCount; }
    bool inited() const { return m_Inited; }
    BaseAdStrategy* strategy() const { return _adStrategy.get(); }

    Engine::Event<AdType> onAdPrepare;
    Engine::Event<BaseAd*> onAdLoaded;
    Engine::Event<BaseAd*> onAdLoadFailed;
    Engine::Event<BaseAd*> onAdShow;
    Engine::Event<BaseAd*> onAdClick;
    Engine::Event<BaseAd*> onAdClose;
    Engine::Event<BaseAd*> onAdShowFailed;
    std::function<void(BaseAd*, bool)> onAdReward;
    Engine::Event<double> onAdRevenue;

private:
    void Subscribe(BaseAdStrategy& strategy);
    void BookRevenue(double value, const std::string& currency, AdPlatform adPlatform, const std::string& mediation,
                     const std::string& precision, const std::string& format, const std::string& adUnit, AdType adType);
    int InterCountCache() const;
    void SetInterCountCache(int value);
    int RewardCountCache() const;
    void SetRewardCountCache(int value);

    std::shared_ptr<AdPlatformConfig> m_AdPlatformConfig;
    std::optional<AdStrategyInfo> m_AdStrategyInfo;
    std::unique_ptr<BaseAdStrategy> _adStrategy;
    int m_CurrentLevel = 0;
    bool m_Inited = false;
    double m_LifeTimeValue = 0;
    bool m_IsRemovedAds = false;
    int _rewardCount = 0;
    int _interCount = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true); // posted bookings check it
};
