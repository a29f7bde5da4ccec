#pragma once
// The AppLovin MAX network on the configuration-driven path: starts the SDK (the SDK's own retries off, the
// creative debugger on in debug builds only) and, once the SDK reports that it is initialised, makes one unit per
// MAX entry of the configuration and loads them all. Main thread; the SDK's answer is handed to it.
#include "SdkAdapter/Ads/BaseAdapter/BaseAdPlatformAdapter.h"

class MaxAdapter final : public BaseAdPlatformAdapter
{
public:
    void Init(std::shared_ptr<AdPlatformConfig> config) override;
    // A rewarded, interstitial or banner unit; a configuration of another type makes none.
    void InitAd(std::shared_ptr<AdConfig> config) override;

private:
    void OnSdkInitialized();
};
