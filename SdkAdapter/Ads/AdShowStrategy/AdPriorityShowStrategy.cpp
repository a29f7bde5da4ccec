/*
 * Shows the first ready ad in ascending order of priority number.
 */
#include "SdkAdapter/Ads/AdShowStrategy/AdPriorityShowStrategy.h"

#include "SdkAdapter/Ads/AdsMgr.h"

#include <algorithm>

BaseAd* AdPriorityShowStrategy::ShowAd(std::vector<std::shared_ptr<BaseAd>>* ads)
{
    if (!ads)
        return nullptr;
    // Sorts the caller's own list, so the new order remains after the call. Priority 1 is tried
    // before 2; ads with equal priority have no guaranteed order.
    std::sort(ads->begin(), ads->end(),
              [](const std::shared_ptr<BaseAd>& a, const std::shared_ptr<BaseAd>& b)
              { return a->adConfig()->priority < b->adConfig()->priority; });
    for (const std::shared_ptr<BaseAd>& ad : *ads)
    {
        if (!ad->IsReady(true))
            continue;
        const AdConfig& config = *ad->adConfig();
        AdsMgr::Log("priority strategy " + config.sceneName + " " + std::to_string(config.priority) + " " +
                    config.adUnit + " show");
        ad->ShowAd();
        return ad.get();
    }
    return nullptr;
}
