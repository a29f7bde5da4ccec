#pragma once
// How the configuration-driven manager picks the ad of a placement to show. Main thread only.
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include <memory>
#include <vector>

class BaseAdShowStrategy
{
public:
    virtual ~BaseAdShowStrategy() = default;
    // The ad it showed, or null.
    virtual BaseAd* ShowAd(std::vector<std::shared_ptr<BaseAd>>* ads) = 0;
};
