/*
 * Fits the shared full-screen flow to one ad type: Load's factory builds this class, which is why
 * its static downcast of the answered ad holds, null included.
 */
#include "Sdk/Ads/InterstitialAd.h"

namespace Sdk::Ads
{

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback)
{
    Request(
        adUnitId,
        [adUnitId](AdPlan plan)
        { return std::shared_ptr<FullScreenAd>(new InterstitialAd(adUnitId, std::move(plan))); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error)
        { callback(std::static_pointer_cast<InterstitialAd>(std::move(ad)), std::move(error)); });
}

void InterstitialAd::Show()
{
    ShowAs(false, nullptr);
}

} // namespace Sdk::Ads
