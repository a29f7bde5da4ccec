#pragma once
// The MAX-style mediation SDK's callbacks (MaxSdk.h), one set per ad format, each naming the ad unit it concerns.
// They are raised on the SDK thread; World::Reset drops every listener.
#include "Sdk/Ads/SdkEvent.h"

#include <string>

namespace Sdk::Ads
{

struct MaxAdInfo
{
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0; // currency units (USD); -1 when unknown
    std::string RevenuePrecision;
};

struct MaxErrorInfo
{
    int Code = 0;
    std::string Message;
};

struct MaxReward
{
    std::string Label = "coins";
    int Amount = 1;
};

struct MaxSdkConfiguration
{
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode;
};

class MaxSdkCallbacks
{
public:
    struct Format
    {
        SdkEvent<std::string, MaxAdInfo> OnAdLoadedEvent;
        SdkEvent<std::string, MaxErrorInfo> OnAdLoadFailedEvent;
        SdkEvent<std::string, MaxAdInfo> OnAdDisplayedEvent;
        SdkEvent<std::string, MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
        SdkEvent<std::string, MaxAdInfo> OnAdClickedEvent;
        SdkEvent<std::string, MaxAdInfo> OnAdHiddenEvent;
        SdkEvent<std::string, MaxAdInfo> OnAdRevenuePaidEvent;
        SdkEvent<std::string, MaxReward, MaxAdInfo> OnAdReceivedRewardEvent; // rewarded ads
        SdkEvent<std::string, MaxAdInfo> OnAdExpandedEvent;                  // banners
        SdkEvent<std::string, MaxAdInfo> OnAdCollapsedEvent;                 // banners

        void Clear();
    };

    static SdkEvent<MaxSdkConfiguration>& OnSdkInitializedEvent();
    static Format& Interstitial();
    static Format& Rewarded();
    static Format& Banner();

    static void Clear();
};

} // namespace Sdk::Ads
