/*
 * Picks which network's ads to try first by a random draw against the AdMob rate, then falls back
 * to the other network.
 */
#include "SdkAdapter/Ads/AdShowStrategy/AdPlatformRateShowStrategy.h"

#include "Engine/Core/Random.h"
#include "SdkAdapter/Ads/AdsMgr.h"

namespace
{

// Stops at the first ready ad in list order. The returned pointer is borrowed from the list's
// shared pointer; null means none was ready.
BaseAd* ShowFirstReady(const std::vector<std::shared_ptr<BaseAd>>& ads)
{
    for (const std::shared_ptr<BaseAd>& ad : ads)
        if (ad->IsReady(true))
        {
            ad->ShowAd();
            return ad.get();
        }
    return nullptr;
}

int AdmobRate()
{
    BaseAdPlatformAdapter* admob = AdsMgr::S()->GetPlatConfig(AdPlatform::Admob);
    // Without an AdMob adapter or configuration the rate is 0, which puts TradPlus first.
    return admob && admob->PlatformConfig() ? admob->PlatformConfig()->rate : 0;
}

} // namespace

BaseAd* AdPlatformRateShowStrategy::ShowAd(std::vector<std::shared_ptr<BaseAd>>* ads)
{
    if (!ads || ads->empty())
        return nullptr;
    // A single ad needs no draw, and its platform does not matter.
    if (ads->size() == 1)
        return ShowFirstReady(*ads);
    std::vector<std::shared_ptr<BaseAd>> admob;
    std::vector<std::shared_ptr<BaseAd>> tradPlus;
    for (const std::shared_ptr<BaseAd>& ad : *ads)
    {
        if (ad->adConfig()->platform() == AdPlatform::Admob)
            admob.push_back(ad);
        else if (ad->adConfig()->platform() == AdPlatform::TradPlus)
            tradPlus.push_back(ad);
    }
    const bool admobFirst = Engine::Random::Range(0, 100) < AdmobRate();
    AdsMgr::Log(admobFirst ? "admob first" : "tradPlus first");
    if (BaseAd* shown = ShowFirstReady(admobFirst ? admob : tradPlus))
        return shown;
    // Reached only when the preferred network had no ready ad.
    return ShowFirstReady(admobFirst ? tradPlus : admob);
}
