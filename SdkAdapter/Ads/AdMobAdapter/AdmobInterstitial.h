#pragma once
// The configuration-driven path's AdMob interstitial unit (AdmobFullScreenAd): its SDK calls and log lines. A
// show failure is reported and the ad kept; only a readiness query re-arms the unit.
#include "SdkAdapter/Ads/AdMobAdapter/AdmobFullScreenAd.h"

class AdmobInterstitial final : public AdmobFullScreenAd
{
public:
    using AdmobFullScreenAd::AdmobFullScreenAd;

    bool ShowAd() override;

private:
    void RequestAd(int loadIndex) override;
    std::string LoadSuccessLine() const override;
    std::string ReadyLine(bool ready) const override;
    std::string ImpressionLine() const override;
    std::string CloseLine() const override;
    std::string ShowFailedLine(const std::string& message) const override;
    const char* ShowFailedType() const override { return "interstitial"; }
};
