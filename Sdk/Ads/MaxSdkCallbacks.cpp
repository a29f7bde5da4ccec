#include "Sdk/Ads/MaxSdkCallbacks.h"

namespace Sdk::Ads
{

void MaxSdkCallbacks::Format::Clear()
{
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdDisplayedEvent.Clear();
    OnAdDisplayFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdHiddenEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdReceivedRewardEvent.Clear();
    OnAdExpandedEvent.Clear();
    OnAdCollapsedEvent.Clear();
}

SdkEvent<MaxSdkConfiguration>& MaxSdkCallbacks::OnSdkInitializedEvent()
{
    static SdkEvent<MaxSdkConfiguration> event;
    return event;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Interstitial()
{
    static Format format;
    return format;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Rewarded()
{
    static Format format;
    return format;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Banner()
{
    static Format format;
    return format;
}

void MaxSdkCallbacks::Clear()
{
    OnSdkInitializedEvent().Clear();
    Interstitial().Clear();
    Rewarded().Clear();
    Banner().Clear();
}

} // namespace Sdk::Ads
