#pragma once
// The AdMob-style SDK's rewarded ad (FullScreenAd.h): Show takes the earned-reward callback, called on the SDK
// thread when the ad has been watched to its end.
#include "Sdk/Ads/FullScreenAd.h"

namespace Sdk::Ads
{

class RewardedAd final : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // Main thread.
    void Show(std::function<void(Reward)> userRewardEarnedCallback);

private:
    using FullScreenAd::FullScreenAd;
};

} // namespace Sdk::Ads
