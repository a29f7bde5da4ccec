#pragma once
// What the configuration-driven path's two MAX full-screen units share (MaxInterstitial, MaxReward): the SDK holds
// the ad, addressed by the unit id; a unit subscribes to its format's callbacks and acts on those naming its own
// unit. A load is bounded by the strategy path's 30-second game-time load time-out; readiness is the SDK's answer
// and an age under 3000 seconds of game time; failed loads are retried without limit 2, 4, 8, 16, then every 32
// seconds of game time, and a readiness query once three retries ran cancels a waiting retry and loads at once.
//
// Decisions:
// - A load whose answer has not come within the time-out counts as a failed load (message "load time out"), so
//   the unit retries; an answer that still comes later is taken as it stands (the SDK holds that ad).
// - Cancelling a waiting retry clears the retry flag at once, so the next failure can schedule a new retry; a
//   load success cancels a waiting retry too (the unit holds an ad, so that retry would only replace it).
// - Every callback hands its whole handling to the main thread first, holding only a weak reference to the unit.
#include "Engine/Tasks/CancellationTokenSource.h"
#include "Sdk/Ads/MaxSdkCallbacks.h"
#include "SdkAdapter/Ads/BaseAdapter/AdapterBaseAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class MaxFullScreenAd : public AdapterBaseAd
{
public:
    static constexpr float kReadySeconds = 3000.0f;
    static constexpr float kMaxRetrySeconds = 32.0f;

    using AdapterBaseAd::AdapterBaseAd;

    void Init(std::shared_ptr<AdConfig> config) override;
    void LoadAd() override;
    bool IsReady(bool log) override;
    void HideAd() override {}
    void DestroyAd() override {}
    void TryAdReload() override;
    void TryReloadWhenLoadFailedMax() override;

protected:
    virtual Sdk::Ads::MaxSdkCallbacks::Format& Callbacks() const = 0;
    virtual void RequestAd() = 0;
    virtual bool SdkReady() const = 0;
    virtual std::string LoadSuccessLine() const = 0;
    virtual void ReadyChecked(bool) {}
    virtual void OnDisplayed(const Sdk::Ads::MaxAdInfo& info) = 0;
    virtual void OnDisplayFailed(const Sdk::Ads::MaxErrorInfo& error) = 0;
    virtual void OnHidden() = 0;

    bool TimeReady() const;
    void ReportShowSuccess(const Sdk::Ads::MaxAdInfo& info) const;

    float m_ReadyTime = 0.0f;

private:
    void OnLoaded(const Sdk::Ads::MaxAdInfo& info);
    void OnLoadFailed(const std::string& message);
    void LoadTimedOut() override;
    void CancelRetry();
    void ReportLoad(const char* name, const std::string& network) const;

    std::optional<Engine::CancellationTokenSource> _cts;
};
