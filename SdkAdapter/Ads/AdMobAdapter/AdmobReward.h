#pragma once
// The configuration-driven path's AdMob rewarded unit (AdmobFullScreenAd): it notes the reward earned during a
// show and, when the ad closes, completes the manager's pending rewarded request with it. A show failure counts
// as a failed load (the unit retries) and completes nothing.
#include "SdkAdapter/Ads/AdMobAdapter/AdmobFullScreenAd.h"

class AdmobReward final : public AdmobFullScreenAd
{
public:
    using AdmobFullScreenAd::AdmobFullScreenAd;

    bool ShowAd() override;
    void OnAdClose() override;

    bool canReward() const { return m_CanReward; }

private:
    void RequestAd(int loadIndex) override;
    std::string LoadSuccessLine() const override;
    std::string ReadyLine(bool ready) const override;
    std::string ImpressionLine() const override;
    std::string CloseLine() const override;
    std::string ShowFailedLine(const std::string& message) const override;
    const char* ShowFailedType() const override { return "reward"; }
    void AfterShowFailed() override { OnAdLoadFailed(); }

    bool m_CanReward = false;
};
