#pragma once
// The configuration-driven path's MAX rewarded unit (MaxFullScreenAd): it notes the reward the SDK grants during a
// show and, when the ad is hidden, completes the manager's pending rewarded request with it. A display failure
// loads again at once and completes nothing.
#include "SdkAdapter/Ads/MaxAdapter/MaxFullScreenAd.h"

class MaxReward final : public MaxFullScreenAd
{
public:
    using MaxFullScreenAd::MaxFullScreenAd;

    void Init(std::shared_ptr<AdConfig> config) override;
    bool ShowAd() override;
    void OnAdClose() override;

    bool canReward() const { return m_CanReward; }

private:
    Sdk::Ads::MaxSdkCallbacks::Format& Callbacks() const override;
    void RequestAd() override;
    bool SdkReady() const override;
    std::string LoadSuccessLine() const override;
    void ReadyChecked(bool ready) override;
    void OnDisplayed(const Sdk::Ads::MaxAdInfo& info) override;
    void OnDisplayFailed(const Sdk::Ads::MaxErrorInfo& error) override;
    void OnHidden() override { OnAdClose(); }

    bool m_CanReward = false;
};
