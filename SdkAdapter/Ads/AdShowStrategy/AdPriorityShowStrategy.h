#pragma once
// Shows the first ready ad by ascending priority; the queue is re-sorted in place at every show. Every ad walked
// before the chosen one has been asked IsReady(true), which may re-arm its loads.
#include "SdkAdapter/Ads/AdShowStrategy/BaseAdShowStrategy.h"

class AdPriorityShowStrategy : public BaseAdShowStrategy
{
public:
    BaseAd* ShowAd(std::vector<std::shared_ptr<BaseAd>>* ads) override;
};
