#pragma once
// The configuration-driven path's MAX interstitial unit (MaxFullScreenAd): its SDK calls and log lines; a display
// failure loads again at once.
#include "SdkAdapter/Ads/MaxAdapter/MaxFullScreenAd.h"

class MaxInterstitial final : public MaxFullScreenAd
{
public:
    using MaxFullScreenAd::MaxFullScreenAd;

    bool ShowAd() override;

private:
    Sdk::Ads::MaxSdkCallbacks::Format& Callbacks() const override;
    void RequestAd() override;
    bool SdkReady() const override;
    std::string LoadSuccessLine() const override;
    void OnDisplayed(const Sdk::Ads::MaxAdInfo& info) override;
    void OnDisplayFailed(const Sdk::Ads::MaxErrorInfo&) override { LoadAd(); }
    void OnHidden() override;
};
