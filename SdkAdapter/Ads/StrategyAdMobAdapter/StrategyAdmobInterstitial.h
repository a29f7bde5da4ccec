#pragma once
// The strategy path's AdMob interstitial unit (StrategyAdmobFullScreenAd.h). Its paid impressions go out as its
// adapter's OnStrategyAdRevenue; a failed show leaves the ad object in place.
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"

class StrategyAdmobInterstitial final : public StrategyAdmobFullScreenAd
{
public:
    using StrategyAdmobFullScreenAd::StrategyAdmobFullScreenAd;

    void Init(std::shared_ptr<AdConfig>) override { _loadIndex = 0; }
    bool ShowAd() override;

protected:
    void RequestAd(int loadIndex) override;
    void AfterLoadFailedHook(int code, const std::string& message) override;
    std::string LoadSuccessLine() const override { return "ad load success :" + UnitArgs(); }
    std::string ReadyLine(bool ready) const override;
    std::string ImpressionLine() const override { return "ad show " + PlatformAndType(); }
    std::string CloseLine() const override { return "ad close: " + PlatformAndType(); }
    std::string ShowFailedLine(const std::string& message) const override;
    const char* ShowFailedType() const override { return "interstitial"; }
    void BookRevenue(double value, const std::string& currency, const std::string& mediation,
                     const std::string& precision) override;
};
