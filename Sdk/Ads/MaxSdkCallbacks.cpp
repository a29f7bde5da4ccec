/*
 * Owns the listener lists for SDK start and for three ad formats, each built on first use and kept
 * for the life of the program. Every accessor registers Clear with the world before handing out
 * its list, so whoever subscribes or raises first sets up the cleanup.
 */
#include "Sdk/Ads/MaxSdkCallbacks.h"

#include "Engine/Core/World.h"

#include <mutex>

namespace Sdk::Ads
{

namespace
{

// Listeners added before any SDK call are dropped by the next reset too.
void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { Engine::World::RegisterReset("Sdk.Ads.MaxSdkCallbacks", MaxSdkCallbacks::Clear); });
}

} // namespace

void MaxSdkCallbacks::Format::Clear()
{
    // Each event locks itself, so the set is emptied one event at a time and not as a single step.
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
    EnsureResetRegistered();
    static SdkEvent<MaxSdkConfiguration> event;
    return event;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Interstitial()
{
    EnsureResetRegistered();
    static Format format;
    return format;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Rewarded()
{
    EnsureResetRegistered();
    static Format format;
    return format;
}

MaxSdkCallbacks::Format& MaxSdkCallbacks::Banner()
{
    EnsureResetRegistered();
    static Format format;
    return format;
}

void MaxSdkCallbacks::Clear()
{
    // Empties the lists in place, so references obtained earlier from the accessors stay valid.
    OnSdkInitializedEvent().Clear();
    Interstitial().Clear();
    Rewarded().Clear();
    Banner().Clear();
}

} // namespace Sdk::Ads
