#pragma once
// Tries the AdMob units first with the chance "rate"/100 of the AdMob platform's configuration, else the
// TradPlus units first, and shows the first ready one. A single ad is shown when ready.
#include "SdkAdapter/Ads/AdShowStrategy/BaseAdShowStrategy.h"

class AdPlatformRateShowStrategy : public BaseAdShowStrategy
{
public:
    BaseAd* ShowAd(std::vector<std::shared_ptr<BaseAd>>* ads) override;
};
