#pragma once
// The AdMob network on the configuration-driven path: starts the SDK (nothing waits for its answer, which only
// logs each mediation adapter's state) and makes one unit per AdMob entry of the configuration. Main thread.
#include "SdkAdapter/Ads/BaseAdapter/BaseAdPlatformAdapter.h"

class AdmobAdapter final : public BaseAdPlatformAdapter
{
public:
    void Init(std::shared_ptr<AdPlatformConfig> config) override;
    // A rewarded, interstitial or banner unit; a configuration of another type makes none.
    void InitAd(std::shared_ptr<AdConfig> config) override;
};
