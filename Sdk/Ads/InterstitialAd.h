#pragma once
// The AdMob-style SDK's interstitial ad (FullScreenAd.h): Load answers on the SDK thread with an ad or an error.
#include "Sdk/Ads/FullScreenAd.h"

namespace Sdk::Ads
{

class InterstitialAd final : public FullScreenAd
{
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // Main thread.
    void Show();

private:
    using FullScreenAd::FullScreenAd;
};

} // namespace Sdk::Ads
