#pragma once
// The strategy path's AdMob rewarded unit (StrategyAdmobFullScreenAd.h). Show needs no readiness test (its
// adapters test first); the earned reward reaches the adapter as OnAdReward(true); a closed ad without the
// reward raises no reward hook. Its paid impressions go straight to StrategyAdsMgr::OnAdRevenue; a failed show
// counts as a failed load.
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"

class StrategyAdmobReward final : public StrategyAdmobFullScreenAd
{
public:
    using StrategyAdmobFullScreenAd::StrategyAdmobFullScreenAd;

    void Init(std::shared_ptr<AdConfig>) override {}
    bool ShowAd() override;

protected:
    void RequestAd(int loadIndex) override;
    void BeforeReplacingAd() override;
    std::string LoadSuccessLine() const override { return "ad load success:" + UnitArgs(); }
    std::string ReadyLine(bool ready) const override;
    std::string ImpressionLine() const override { return "ad open:" + UnitArgs(); }
    std::string CloseLine() const override { return "ad close:" + UnitArgs(); }
    std::string ShowFailedLine(const std::string& message) const override;
    const char* ShowFailedType() const override { return "reward"; }
    void AfterShowFailed() override { OnAdLoadFailed(); }
    void BookRevenue(double value, const std::string& currency, const std::string& mediation,
                     const std::string& precision) override;
};
