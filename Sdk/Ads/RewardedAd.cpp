/*
 * Fits the rewarded ad onto the request and show paths of FullScreenAd.
 */
#include "Sdk/Ads/RewardedAd.h"

namespace Sdk::Ads
{

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback)
{
    // The factory makes a RewardedAd, which is what makes the static downcast valid; a null ad
    // stays null through the cast.
    Request(
        adUnitId,
        [adUnitId](AdPlan plan) { return std::shared_ptr<FullScreenAd>(new RewardedAd(adUnitId, std::move(plan))); },
        [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error)
        { callback(std::static_pointer_cast<RewardedAd>(std::move(ad)), std::move(error)); });
}

void RewardedAd::Show(std::function<void(Reward)> userRewardEarnedCallback)
{
    ShowAs(true, std::move(userRewardEarnedCallback));
}

} // namespace Sdk::Ads
