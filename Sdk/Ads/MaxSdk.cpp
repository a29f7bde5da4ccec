/*
 * Keeps a slot per ad unit id in one mutex-guarded state and moves ads through it. Load marks the
 * slot pending, asks the simulated network for a plan and, after the latency, stores a full-screen
 * fill and raises the format's event. Show takes the plan out again and hands it to an AdOverlay,
 * whose callbacks are posted back as events. Listeners are invoked with the lock released, so they
 * may call the SDK again. The public load and show methods just choose the format's callbacks and
 * label.
 */
#include "Sdk/Ads/MaxSdk.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Ads/DebuggerOverlay.h"
#include "Sdk/Ads/MaxSdkCallbacks.h"
#include "Sdk/Ads/SimulatedNetwork.h"

#include <chrono>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <optional>

namespace Sdk::Ads
{

namespace
{

using Clock = std::chrono::steady_clock;
constexpr int kInitLatencyMs = 50;
constexpr const char* kNetworkName = "AppLovin";

// The ad fields and the banner flags are independent. ad and expires are written together on a
// full-screen fill, and expires has no meaning while ad is empty.
struct Slot
{
    bool loading = false;
    std::optional<AdPlan> ad;
    Clock::time_point expires;
    bool bannerCreated = false;
    bool bannerShowing = false;
    bool bannerRefreshing = false;
};

// lock guards the other members. It is not recursive, so code that holds it must not call helpers
// that take it, such as IsReady or Take.
struct State
{
    std::mutex lock;
    std::map<std::string, Slot> slots;
    std::map<std::string, std::string> extras;
    bool initialized = false;
    bool creativeDebugger = false;
};

State& Shared()
{
    static State state;
    return state;
}

// Entry points that change settings or start a slot call this first, so a world reset can undo
// what they write. call_once keeps it to a single registration however many of them run.
void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Engine::World::RegisterReset("Sdk.Ads.MaxSdk",
                                                    []
                                                    {
                                                        MaxSdkCallbacks::Clear();
                                                        State& state = Shared();
                                                        std::lock_guard guard(state.lock);
                                                        state.slots.clear();
                                                        state.extras.clear();
                                                        state.initialized = false;
                                                        state.creativeDebugger = false;
                                                    });
                   });
}

MaxAdInfo Info(const std::string& unitId, const char* format, const AdPlan& plan)
{
    MaxAdInfo info;
    info.AdUnitIdentifier = unitId;
    info.AdFormat = format;
    info.NetworkName = plan.unit.network.empty() ? kNetworkName : plan.unit.network;
    // The division is done in double, so fractions survive: 12500 micros become 0.0125.
    info.Revenue = static_cast<double>(plan.unit.ecpmMicros) / 1000000.0;
    // Anything but the exact text "Precise" is reported as estimated.
    info.RevenuePrecision = plan.unit.precision == "Precise" ? "exact" : "estimated";
    return info;
}

void Post(std::function<void()> work)
{
    SimulatedNetwork::Post(std::chrono::milliseconds(0), std::move(work));
}

void Load(const std::string& unitId, MaxSdkCallbacks::Format& callbacks, const char* format, bool fullScreen)
{
    EnsureResetRegistered();
    State& state = Shared();
    {
        // Testing and setting the flag under one lock stops two simultaneous loads from both going
        // ahead. The scope ends before the network is asked.
        std::lock_guard guard(state.lock);
        Slot& slot = state.slots[unitId];
        if (slot.loading)
            return;
        slot.loading = true;
    }
    AdPlan plan = SimulatedNetwork::NextLoad(unitId);
    // Returns with loading still set, which is what makes later loads of this unit stop at the
    // check above.
    if (plan.outcome == LoadOutcome::Hang)
        return;
    // callbacks is captured by reference and must outlive the queued work; the id and the plan are
    // copied.
    SimulatedNetwork::Post(std::chrono::milliseconds(plan.latencyMs),
                           [unitId, plan, &callbacks, format, fullScreen]
                           {
                               State& state = Shared();
                               {
                                   std::lock_guard guard(state.lock);
                                   // If the map was cleared while the load was pending, operator[]
                                   // makes a fresh slot.
                                   Slot& slot = state.slots[unitId];
                                   slot.loading = false;
                                   if (plan.outcome == LoadOutcome::Fill && fullScreen)
                                   {
                                       // A new fill replaces an ad still held, so the live count
                                       // rises only when the slot was empty.
                                       if (!slot.ad)
                                           SimulatedNetwork::AdObjectCreated();
                                       slot.ad = plan;
                                       slot.expires =
                                           Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(plan.unit.expirySeconds));
                                   }
                               }
                               // loading is already false and the lock free here, so a listener
                               // can start the next load from inside its event.
                               if (plan.outcome == LoadOutcome::Fill)
                                   callbacks.OnAdLoadedEvent.Invoke(unitId, Info(unitId, format, plan));
                               else if (plan.outcome == LoadOutcome::NoFill)
                                   callbacks.OnAdLoadFailedEvent.Invoke(unitId, MaxErrorInfo{204, "No Fill"});
                               else
                                   callbacks.OnAdLoadFailedEvent.Invoke(unitId, MaxErrorInfo{-1, "Unspecified Error"});
                           });
}

// Uses find, so asking about an unknown unit adds no slot to the debugger's list. An expired ad
// answers false but stays in its slot until Take removes it or a new fill replaces it.
bool IsReady(const std::string& unitId)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    auto it = state.slots.find(unitId);
    return it != state.slots.end() && it->second.ad && Clock::now() < it->second.expires;
}

// Takes the unit's ready ad out of the SDK, or nothing.
std::optional<AdPlan> Take(const std::string& unitId)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    auto it = state.slots.find(unitId);
    if (it == state.slots.end() || !it->second.ad)
        return std::nullopt;
    std::optional<AdPlan> ad = std::move(it->second.ad);
    // Moving from an optional leaves it engaged, so the reset is what really empties the slot.
    it->second.ad.reset();
    // An expired ad is uncounted here, because the caller gets nothing and cannot do it.
    if (Clock::now() >= it->second.expires)
    {
        SimulatedNetwork::AdObjectDestroyed();
        return std::nullopt;
    }
    return ad;
}

// Once Take has returned an ad, this function owes one AdObjectDestroyed for it: at once when the
// plan fails or the overlay refuses, otherwise when the overlay closes.
void Show(const std::string& unitId, MaxSdkCallbacks::Format& callbacks, const char* format, bool rewarded)
{
    std::optional<AdPlan> ad = Take(unitId);
    // The failure is posted, so the caller's own call returns before listeners hear of it. There
    // is no plan to describe, hence the empty ad info.
    if (!ad)
        return Post(
            [unitId, &callbacks] {
                callbacks.OnAdDisplayFailedEvent.Invoke(unitId, {-23, "Ad not ready"}, {});
            });
    const MaxAdInfo info = Info(unitId, format, *ad);
    if (ad->showFails)
    {
        SimulatedNetwork::AdObjectDestroyed();
        return Post(
            [unitId, info, &callbacks] {
                callbacks.OnAdDisplayFailedEvent.Invoke(unitId, {-4205, "Simulated display failure"}, info);
            });
    }
    const bool paid = ad->paid;
    AdOverlay::Callbacks overlay;
    // Two closures are nested: the outer runs when the overlay calls it, the inner later from the
    // network's queue. Both copy the id and info, since the parameters are gone by then.
    overlay.opened = [=, &callbacks]
    {
        Post(
            [=, &callbacks]
            {
                callbacks.OnAdDisplayedEvent.Invoke(unitId, info);
                if (paid)
                    callbacks.OnAdRevenuePaidEvent.Invoke(unitId, info);
            });
    };
    overlay.clicked = [=, &callbacks] { Post([=, &callbacks] { callbacks.OnAdClickedEvent.Invoke(unitId, info); }); };
    if (rewarded)
        overlay.rewardEarned = [=, &callbacks]
        { Post([=, &callbacks] { callbacks.OnAdReceivedRewardEvent.Invoke(unitId, MaxReward{}, info); }); };
    overlay.closed = [=, &callbacks]
    {
        // The count falls before the hidden event is queued, so a listener to that event finds the
        // ad already released.
        SimulatedNetwork::AdObjectDestroyed();
        Post([=, &callbacks] { callbacks.OnAdHiddenEvent.Invoke(unitId, info); });
    };
    // A refused ad has already left its slot and is not put back; the unit needs a new load.
    if (!AdOverlay::Show("AppLovin MAX (simulated)", unitId, rewarded, ad->unit.showSeconds, std::move(overlay)))
    {
        SimulatedNetwork::AdObjectDestroyed();
        Post(
            [unitId, info, &callbacks] {
                callbacks.OnAdDisplayFailedEvent.Invoke(unitId, {-23, "Another ad is showing"}, info);
            });
    }
}

// An empty showing leaves visibility alone. Showing a banner before it is created has no effect:
// create is false and bannerCreated is false, so bannerShowing keeps its value.
void SetBanner(const std::string& unitId, bool create, std::optional<bool> showing)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    Slot& slot = state.slots[unitId];
    // The "or" keeps a created banner created when this is called to show or hide it.
    slot.bannerCreated = slot.bannerCreated || create;
    if (showing && slot.bannerCreated)
        slot.bannerShowing = *showing;
}

void SetBannerRefresh(const std::string& unitId, bool refreshing)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    Slot& slot = state.slots[unitId];
    // Refresh can be on only for a created banner; a start request before creation stores false.
    slot.bannerRefreshing = slot.bannerCreated && refreshing;
}

} // namespace

// The key is not used; the call just makes sure the reset is registered.
void MaxSdk::SetSdkKey(const std::string&)
{
    EnsureResetRegistered();
}

void MaxSdk::SetExtraParameter(const std::string& key, const std::string& value)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.extras[key] = value;
}

std::string MaxSdk::GetExtraParameter(const std::string& key)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    auto it = state.extras.find(key);
    return it == state.extras.end() ? "" : it->second;
}

void MaxSdk::SetCreativeDebuggerEnabled(bool enabled)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.creativeDebugger = enabled;
}

bool MaxSdk::IsCreativeDebuggerEnabled()
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    return state.creativeDebugger;
}

// The loaded ads with their network and price: what the creative debugger would let one inspect.
void MaxSdk::ShowCreativeDebugger()
{
    EnsureResetRegistered();
    std::vector<std::string> lines;
    {
        // The lines are copied out under the lock, and the overlay is built after it is released.
        State& state = Shared();
        std::lock_guard guard(state.lock);
        lines.push_back(std::string("Creative debugger: ") + (state.creativeDebugger ? "enabled" : "disabled"));
        // The map is sorted, so units appear in id order. Six decimals keep single micros visible:
        // 1250 micros print as 0.001250.
        for (const auto& [unitId, slot] : state.slots)
            if (slot.ad && Clock::now() < slot.expires)
                lines.push_back(unitId + ": " + Info(unitId, "", *slot.ad).NetworkName + ", " +
                                fmt::format("{:.6f}", Info(unitId, "", *slot.ad).Revenue));
    }
    Engine::Debug::Log("[MaxSdk] creative debugger");
    DebuggerOverlay::Show("Creative Debugger", lines);
}

// The SDK's state and every ad unit it has seen: ready, loading or empty.
void MaxSdk::ShowMediationDebugger()
{
    EnsureResetRegistered();
    std::vector<std::string> lines;
    {
        State& state = Shared();
        std::lock_guard guard(state.lock);
        lines.push_back(std::string("SDK initialized: ") + (state.initialized ? "yes" : "no"));
        for (const auto& [unitId, slot] : state.slots)
        {
            // Ready is tested first, so a unit reloading while it holds an unexpired ad still
            // shows as ready. An expired ad shows as loading or no ad.
            const bool ready = slot.ad && Clock::now() < slot.expires;
            lines.push_back(unitId + ": " + (ready ? "ready" : slot.loading ? "loading" : "no ad"));
        }
    }
    Engine::Debug::Log("[MaxSdk] mediation debugger");
    DebuggerOverlay::Show("Mediation Debugger", lines);
}

void MaxSdk::InitializeSdk(const std::vector<std::string>&)
{
    EnsureResetRegistered();
    // The flag is set before the event, so a listener that asks IsInitialized gets true. The inner
    // scope frees the lock first, because IsInitialized takes it.
    SimulatedNetwork::Post(std::chrono::milliseconds(kInitLatencyMs),
                           []
                           {
                               {
                                   State& state = Shared();
                                   std::lock_guard guard(state.lock);
                                   state.initialized = true;
                               }
                               MaxSdkCallbacks::OnSdkInitializedEvent().Invoke(MaxSdkConfiguration{});
                           });
}

bool MaxSdk::IsInitialized()
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    return state.initialized;
}

void MaxSdk::LoadInterstitial(const std::string& adUnitId)
{
    Load(adUnitId, MaxSdkCallbacks::Interstitial(), "INTER", true);
}

bool MaxSdk::IsInterstitialReady(const std::string& adUnitId)
{
    return IsReady(adUnitId);
}

void MaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string&, const std::string&)
{
    Show(adUnitId, MaxSdkCallbacks::Interstitial(), "INTER", false);
}

void MaxSdk::LoadRewardedAd(const std::string& adUnitId)
{
    Load(adUnitId, MaxSdkCallbacks::Rewarded(), "REWARDED", true);
}

bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId)
{
    return IsReady(adUnitId);
}

void MaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&)
{
    Show(adUnitId, MaxSdkCallbacks::Rewarded(), "REWARDED", true);
}

// The position is ignored, and a new banner stays hidden until ShowBanner.
void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition)
{
    SetBanner(adUnitId, true, std::nullopt);
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value)
{
    // Banner parameters share the global map under a joined key: unit "b1" with key "size" is
    // stored, and read back, as "b1/size".
    SetExtraParameter(adUnitId + "/" + key, value);
}

void MaxSdk::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}

void MaxSdk::LoadBanner(const std::string& adUnitId)
{
    // With fullScreen false a fill raises the loaded event but stores no ad, so the live count
    // does not change.
    Load(adUnitId, MaxSdkCallbacks::Banner(), "BANNER", false);
}

void MaxSdk::ShowBanner(const std::string& adUnitId)
{
    SetBanner(adUnitId, false, true);
}

void MaxSdk::HideBanner(const std::string& adUnitId)
{
    SetBanner(adUnitId, false, false);
}

void MaxSdk::StartBannerAutoRefresh(const std::string& adUnitId)
{
    SetBannerRefresh(adUnitId, true);
}

void MaxSdk::StopBannerAutoRefresh(const std::string& adUnitId)
{
    SetBannerRefresh(adUnitId, false);
}

void MaxSdk::DestroyBanner(const std::string& adUnitId)
{
    EnsureResetRegistered();
    State& state = Shared();
    std::lock_guard guard(state.lock);
    // The flags are cleared one by one instead of erasing the slot, which would also lose a
    // pending load or a held ad.
    Slot& slot = state.slots[adUnitId];
    slot.bannerCreated = false;
    slot.bannerShowing = false;
    slot.bannerRefreshing = false;
}

bool MaxSdk::IsBannerAutoRefreshing(const std::string& adUnitId)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    // As in the two queries below, an unknown id answers false and adds no slot.
    auto it = state.slots.find(adUnitId);
    return it != state.slots.end() && it->second.bannerRefreshing;
}

bool MaxSdk::IsBannerCreated(const std::string& adUnitId)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    auto it = state.slots.find(adUnitId);
    return it != state.slots.end() && it->second.bannerCreated;
}

bool MaxSdk::IsBannerShowing(const std::string& adUnitId)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    auto it = state.slots.find(adUnitId);
    return it != state.slots.end() && it->second.bannerShowing;
}

} // namespace Sdk::Ads
