#pragma once
// The abstract ad unit every ad unit of both ad managers derives from: its configuration, the retry budget
// (3 unless a subclass changes it), the retries since the last successful load, the pending-retry flag and the
// sampling flag of its per-ad analytics. The virtual operations keep their slot order.
//
// Decisions:
// - Units are shared (adapters own them through std::shared_ptr) so that a callback handed to the main thread can
//   tell whether its unit still exists (weak_from_this) before it runs.
// - The default hooks 8 to 15 raise the configuration-driven manager's event of the same meaning (AdsMgr), and
//   do the unit's own share of the work (reset the count on a load, retry or reload a normal unit); the strategy
//   units override all of them. Main thread.
#include "SdkAdapter/Ads/AdConfig.h"

#include <memory>

class BaseAd : public std::enable_shared_from_this<BaseAd>
{
public:
    // How long a full-screen unit waits for a load's answer before it counts the load as lost.
    static constexpr float kLoadTimeOutSeconds = 30.0f;

    explicit BaseAd(std::shared_ptr<AdConfig> config) : m_Config(std::move(config)) {}
    virtual ~BaseAd() = default;
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    virtual void Init(std::shared_ptr<AdConfig> config) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsReady(bool log) = 0;
    // True when the ad is being shown.
    virtual bool ShowAd() = 0;
    virtual void HideAd() = 0;
    virtual void DestroyAd() = 0;
    virtual void UpdateRetryCount(int index) = 0;
    virtual void OnAdLoadSuccess();
    virtual void OnAdLoadFailed();
    virtual void OnAdShow();
    virtual void OnAdShowEvent();
    virtual void OnAdReward(bool reward);
    virtual void OnAdClick();
    virtual void OnAdClickEvent();
    virtual void OnAdClose();
    virtual void OnAdLoadTimeOut() {}
    virtual void TryAdReload() = 0;
    virtual void TryReloadWhenLoadFailedMax() = 0;
    // The ad-state code (VeskAdEvent): 0, unknown, unless a unit knows better.
    virtual int GetAdState() { return 0; }

    // Re-draws the sampling flag against StrategyAdsMgr::SimpleEventPercentage.
    void UpdateSimple();

    const std::shared_ptr<AdConfig>& adConfig() const { return m_Config; }
    int tryReloadMax() const { return m_TryReloadMax; }
    int tryReloadCount() const { return m_TryReloadCount; }
    bool retring() const { return _retring; }
    bool sendsEvents() const { return sendEvent; }

protected:
    std::shared_ptr<AdConfig> m_Config;
    int m_TryReloadMax = 3;
    int m_TryReloadCount = 0;
    bool _retring = false;
    bool sendEvent = false;
};
