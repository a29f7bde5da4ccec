/*
 * Answers the initialisation request by posting a single callback to the SDK thread that reports
 * one ready adapter.
 */
#include "Sdk/Ads/MobileAds.h"

#include "Sdk/Ads/SimulatedNetwork.h"

namespace Sdk::Ads
{

namespace
{

constexpr int kInitLatencyMs = 50;

} // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> initCompleteAction)
{
    // With no callback there is nobody to answer, so nothing is queued; calling an empty
    // std::function would throw.
    if (!initCompleteAction)
        return;
    SimulatedNetwork::Post(
        std::chrono::milliseconds(kInitLatencyMs),
        [initCompleteAction = std::move(initCompleteAction)]
        {
            AdapterStatus ready;
            ready.Description = "Simulated network.";
            initCompleteAction(InitializationStatus({{"com.google.android.gms.ads.MobileAds", ready}}));
        });
}

} // namespace Sdk::Ads
