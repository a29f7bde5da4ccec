#pragma once
// Stand-in of the attribution SDK. Tracked events and ad revenue are recorded under "adjust" (the SDK start as
// "sdk_start" with its environment).
//
// Decisions:
// - Attribution answers come on the main thread through the SDK's own dispatcher, after the configured latency:
//   GetAttribution answers the configured attribution (none when the settings give null), and
//   SimulateAttributionChange reports a change to the configuration's attribution-changed callback.
// - Calls before InitSdk are dropped with a warning; "throwOnTrack" makes the track calls throw.
// Main thread only.
#include "Sdk/Analytics/AdjustTypes.h"

namespace Sdk::Analytics
{

class Adjust
{
public:
    static void InitSdk(const AdjustConfig& config);
    static void TrackEvent(const AdjustEvent& event);
    static void TrackAdRevenue(const AdjustAdRevenue& revenue);
    static void GetAttribution(AttributionCallback callback);
    // App-tracking authorisation exists on iOS only: on Android the SDK logs one line and never answers.
    static void RequestTrackingAuthorizationWithCompletionHandler(std::function<void(int status)> callback);

    static bool IsInitialized();
    static const AdjustConfig& config();
    // For tests: the SDK learns a new attribution.
    static void SimulateAttributionChange(const AdjustAttribution& attribution);
};

} // namespace Sdk::Analytics
