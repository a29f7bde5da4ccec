/*
 * Starts the loads of an adapter's units and takes in new ones, each initialised before it is
 * listed and filed with AdsMgr.
 */
#include "SdkAdapter/Ads/BaseAdapter/BaseAdPlatformAdapter.h"

#include "SdkAdapter/Ads/AdsMgr.h"

void BaseAdPlatformAdapter::LoadAllAd()
{
    for (const auto* list : {&bannerAds, &interAds, &rewardAds})
        for (const std::shared_ptr<BaseAd>& ad : *list)
            ad->LoadAd();
}

void BaseAdPlatformAdapter::Adopt(std::shared_ptr<BaseAd> ad, std::vector<std::shared_ptr<BaseAd>>& list)
{
    ad->Init(ad->adConfig());
    list.push_back(ad);
    AdsMgr::S()->OnAdInit(std::move(ad));
}
