#pragma once
// The configuration-driven path's MAX banner unit: the first load creates the banner (bottom centre, adaptive,
// transparent background), subscribes to the banner callbacks and loads it; later loads only log. Shows start the
// automatic refresh. Retries and re-arm as the AdMob units'.
#include "SdkAdapter/Ads/BaseAdapter/AdapterBaseAd.h"

class MaxBanner final : public AdapterBaseAd
{
public:
    using AdapterBaseAd::AdapterBaseAd;

    void Init(std::shared_ptr<AdConfig> config) override;
    void LoadAd() override;
    bool IsReady(bool) override { return true; }
    bool ShowAd() override;
    void HideAd() override;
    void DestroyAd() override;

    bool hasLoaded() const { return m_HasLoaded; }

private:
    void Subscribe();

    bool m_HasLoaded = false;
};
