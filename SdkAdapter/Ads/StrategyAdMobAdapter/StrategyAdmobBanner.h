#pragma once
// The strategy path's AdMob banner: a bottom-anchored adaptive banner of full width, hidden until shown, loaded with
// a 15-second time-out, reporting its steps as v_ad_* events (while its sampling flag is set) and its own events to
// whoever subscribes. Nothing in the game creates one. Main thread; the SDK's callbacks are handed to it.
#include "Engine/Events/Event.h"
#include "Sdk/Ads/BannerView.h"
#include "SdkAdapter/Ads/AdConfig.h"
#include "SdkAdapter/EventReports/EventArgs.h"

#include <memory>
#include <string>

class StrategyAdmobBanner : public std::enable_shared_from_this<StrategyAdmobBanner>
{
public:
    static constexpr float kLoadTimeOutSeconds = 15.0f;

    static std::shared_ptr<StrategyAdmobBanner> Create(const std::string& unitId, AdStrategy strategy, int index);
    ~StrategyAdmobBanner();
    StrategyAdmobBanner(const StrategyAdmobBanner&) = delete;
    StrategyAdmobBanner& operator=(const StrategyAdmobBanner&) = delete;

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    std::string GetMediation() const;
    const std::string& GetAdUnitID() const { return m_UnitId; }
    const AdConfig& adConfig() const { return m_Config; }
    bool loaded() const { return m_Loaded; }
    bool timedOut() const { return m_TimedOut; }

    Engine::Event<StrategyAdmobBanner*> OnAdLoaded;
    Engine::Event<StrategyAdmobBanner*> OnAdLoadFailed;
    Engine::Event<StrategyAdmobBanner*> OnAdShowed;
    Engine::Event<StrategyAdmobBanner*, Sdk::Ads::AdValue> OnAdRevenue;

private:
    StrategyAdmobBanner(std::string unitId, AdStrategy strategy, int index);
    void CreateView();
    void DestroyView();
    void OnLoaded();
    void OnFailed(const Sdk::Ads::LoadAdError& error);
    void OnImpression();
    void OnPaid(const Sdk::Ads::AdValue& value);
    void OnTimeOut();
    void Report(const char* evt, const EventArgs& args = nullptr) const;

    std::string m_UnitId;
    int m_Index = 0;
    AdConfig m_Config;
    std::shared_ptr<Sdk::Ads::BannerView> m_View;
    bool m_SendEvent = false;
    bool m_Loaded = false;
    bool m_TimedOut = false;
    float m_StartTime = 0.0f;
    int m_TimeOutTimerId = -1;
};
