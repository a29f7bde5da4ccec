#pragma once
// The configuration-driven ad manager, the second of the facade's two ad managers: it reads a list of platform
// configurations ("Config/ad_configs_max", else "GameConfig/ad_configs"), creates one adapter per enabled network
// (AdMob, MAX), files every ad unit into queues by format and placement, loads them all, asks every interstitial
// and rewarded unit IsReady every 45 seconds of real time (which re-arms units whose retries are used up), shows a
// placement's ad through its show strategy, relays the units' events, and books every paid impression
// (attribution, "ad_impression_revenue", the social SDK's "AdImpression", and the lifetime value
// "life_time_ad_value", shared with the strategy manager's key).
//
// Decisions:
// - A configuration whose names do not parse ends the start routine with the parse error (logged by the routine
//   guard) before a show strategy is installed; every show then sends "ad_all_show_failed".
// - The revenue events and the lifetime value are booked one frame after the analytics report, on the main
//   thread, so that listeners see them as the SDKs' other answers.
// Main thread only; the ad units hand the SDKs' callbacks to the main thread before they reach the manager.
#include "Engine/Events/Event.h"
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseAdPlatformAdapter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BaseAdShowStrategy;

class AdsMgr : public Lumo::TSingleton<AdsMgr>
{
public:
    using AdQueue = std::vector<std::shared_ptr<BaseAd>>;

    static constexpr const char* m_LogTag = "[AdsMgrLog]";
    static constexpr const char* m_DefaultAdConfig = "GameConfig/ad_configs";
    static constexpr const char* m_LifeTimeValueKey = "life_time_ad_value";
    static constexpr float kCheckSeconds = 45.0f;

    AdsMgr();
    ~AdsMgr() override;

    // Frame-stepped; the facade runs it once with "Config/ad_configs_max" and false.
    Engine::Routine Init(std::string configFile, bool removeAds);

    bool IsAdReady(AdType adType, const std::string& adScene);
    bool ShowInter(const std::string& sceneName);
    // The callback is called once, when the rewarded ad closes, with whether the reward was earned; `retry` is
    // not used.
    bool ShowReward(const std::string& sceneName, std::function<void(BaseAd*, bool)> callback, bool retry);
    void ShowBanner(const std::string& adScene);
    void HideBanner();
    void RemoveAds();
    // Files a new ad unit; called by the adapters.
    void OnAdInit(std::shared_ptr<BaseAd> ad);
    // Called by the ad units on the main thread.
    void OnAdRevenue(double value, const std::string& currency, AdPlatform adPlatform, const std::string& mediation,
                     const std::string& precision, const std::string& format, const std::string& adUnit);
    BaseAdPlatformAdapter* GetPlatConfig(AdPlatform plat) const;
    void SetAdShowStrategy(AdShowStrategy strategy);
    // Per ad of the placement: "<ad unit>-1," when ready, "<ad unit>-0," when not.
    std::string GetAdsState(AdType adType, const std::string& adScene);

    // "[AdsMgrLog]:" + s at the Normal flag.
    static void Log(const std::string& s);

    double ltv() const { return m_LifeTimeValue; }
    bool inited() const { return m_Inited; }
    bool hasShowStrategy() const { return m_AdShowStrategy != nullptr; }
    // The queue of a format and placement, or null.
    const AdQueue* Queue(AdType adType, const std::string& adScene) const;

    Engine::Event<AdType> onAdPrepare;
    Engine::Event<BaseAd*> onAdLoaded;
    Engine::Event<BaseAd*> onAdLoadFailed;
    Engine::Event<BaseAd*> onAdShow;
    Engine::Event<BaseAd*> onAdShowEvent;
    // The completion of the pending rewarded show; the rewarded unit calls and clears it when it closes.
    std::function<void(BaseAd*, bool)> onAdReward;
    Engine::Event<BaseAd*> onAdClick;
    Engine::Event<BaseAd*> onAdClickEvent;
    Engine::Event<BaseAd*> onAdClose;
    Engine::Event<double> onAdRevenue;
    Engine::Event<double> onAdRevenueEvent;

private:
    void CreateAdmob(const std::shared_ptr<AdPlatformConfig>& config);
    void CreateMaxAdapter(const std::shared_ptr<AdPlatformConfig>& config);
    void PreLoadAllAd();
    void CheckAdState();
    void LoadLTV();
    void BookLifeTimeValue(double value);
    std::map<std::string, AdQueue>* Queues(AdType adType);
    AdQueue* FindQueue(AdType adType, const std::string& adScene);

    std::vector<std::shared_ptr<AdPlatformConfig>> m_AdPlatformConfigs;
    std::vector<std::pair<AdPlatform, std::shared_ptr<BaseAdPlatformAdapter>>> m_PlatformAdapters;
    std::map<std::string, AdQueue> m_Banners;
    std::map<std::string, AdQueue> m_Inters;
    std::map<std::string, AdQueue> m_Rewards;
    bool m_Inited = false;
    double m_LifeTimeValue = 0;
    std::unique_ptr<BaseAdShowStrategy> m_AdShowStrategy;
    bool m_IsRemovedAds = false;
    std::shared_ptr<BaseAd> m_CurrentBanner;
    int m_CheckTimerId = -1;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true); // timer ticks and posted bookings check it
};
