/*
 * Takes the calls meant for the attribution SDK and turns them into recorder entries or callbacks.
 * InitSdk has to come first: it stores the configuration with a snapshot of the settings, and
 * until then Ready turns tracking and attribution requests away. Tracking ends in
 * AnalyticsRecorder, while attribution answers go to the game's callbacks. One static state
 * carries all this between calls, and a world reset puts it back to uninitialised.
 */
#include "Sdk/Analytics/Adjust.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Analytics/AnalyticsSettings.h"
#include "Sdk/Analytics/ServiceThread.h"

#include <mutex>
#include <stdexcept>

namespace Sdk::Analytics
{

namespace
{

constexpr const char* kService = "adjust";

struct State
{
    bool initialized = false;
    AdjustConfig config;
    AnalyticsSettings::Adjust settings;
};

State& TheState()
{
    static State state;
    static std::once_flag once;
    // The reset assigns a fresh State to the same object, so references to it stay valid but their
    // contents change.
    std::call_once(once, [] { Engine::World::RegisterReset("Sdk.Analytics.Adjust", [] { state = State(); }); });
    return state;
}

// Gives nothing both for a missing key and for a value that is not a string, so a mistyped field
// reads as unset.
std::optional<std::string> Text(const nlohmann::ordered_json& object, const char* key)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? std::optional(it->get<std::string>()) : std::nullopt;
}

std::optional<AdjustAttribution> Configured(const nlohmann::ordered_json& json)
{
    // Null means that no attribution is configured, which differs from an empty object: that gives
    // an attribution with every field unset.
    if (!json.is_object())
        return std::nullopt;
    AdjustAttribution attribution;
    attribution.network = Text(json, "network");
    attribution.campaign = Text(json, "campaign");
    attribution.adgroup = Text(json, "adgroup");
    attribution.creative = Text(json, "creative");
    attribution.costType = Text(json, "costType");
    if (auto it = json.find("costAmount"); it != json.end() && it->is_number())
        attribution.costAmount = it->get<double>();
    attribution.costCurrency = Text(json, "costCurrency");
    return attribution;
}

bool Ready(const char* call)
{
    if (TheState().initialized)
        return true;
    Engine::Debug::LogWarning(std::string("[Adjust] ") + call + " before InitSdk dropped");
    return false;
}

} // namespace

void Adjust::InitSdk(const AdjustConfig& config)
{
    State& state = TheState();
    state.initialized = true;
    state.config = config;
    // Copied once here, so later calls use the settings as they were at InitSdk.
    state.settings = AnalyticsSettings::Current().adjust;
    const char* environment = config.environment == AdjustEnvironment::Production ? "production" : "sandbox";
    AnalyticsRecorder::Record(kService, "sdk_start",
                              nlohmann::ordered_json::array({AnalyticsRecorder::Param("environment", environment)}));
}

void Adjust::TrackEvent(const AdjustEvent& event)
{
    // Checked before throwOnTrack, so a call made too early is dropped with a warning and does not
    // throw.
    if (!Ready("TrackEvent"))
        return;
    if (TheState().settings.throwOnTrack)
        throw std::runtime_error("Adjust.TrackEvent failed (throwOnTrack)");
    AnalyticsRecorder::Record(kService, event.eventToken, nlohmann::ordered_json::array());
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& revenue)
{
    if (!Ready("TrackAdRevenue"))
        return;
    if (TheState().settings.throwOnTrack)
        throw std::runtime_error("Adjust.TrackAdRevenue failed (throwOnTrack)");
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    params.push_back(AnalyticsRecorder::Param("source", revenue.source));
    // An amount that was never set is recorded as null, not as 0. An amount of 0.5 gives type
    // "double" and value 0.5.
    params.push_back(AnalyticsRecorder::Param("revenue", revenue.revenue ? nlohmann::ordered_json(*revenue.revenue)
                                                                         : nlohmann::ordered_json()));
    params.push_back(AnalyticsRecorder::Param("currency", revenue.currency));
    AnalyticsRecorder::Record(kService, "ad_revenue", std::move(params));
}

void Adjust::GetAttribution(AttributionCallback callback)
{
    if (!Ready("GetAttribution") || !callback)
        return;
    const State& state = TheState();
    // The answer is fixed now and captured by value, so a reset or a new InitSdk during the delay
    // cannot change it.
    std::optional<AdjustAttribution> attribution = Configured(state.settings.attribution);
    ServiceThread::PostToMain(std::chrono::milliseconds(state.settings.attributionLatencyMs),
                              [callback = std::move(callback), attribution] { callback(attribution); });
}

void Adjust::RequestTrackingAuthorizationWithCompletionHandler(std::function<void(int status)>)
{
    Engine::Debug::Log("[Adjust] requesting tracking authorization is only supported on iOS");
}

bool Adjust::IsInitialized()
{
    return TheState().initialized;
}

const AdjustConfig& Adjust::config()
{
    return TheState().config;
}

void Adjust::SimulateAttributionChange(const AdjustAttribution& attribution)
{
    // Calls the game directly, with no delay, and leaves the settings alone: GetAttribution goes
    // on answering the configured attribution.
    const State& state = TheState();
    if (state.initialized && state.config.attributionChanged)
        state.config.attributionChanged(attribution);
}

} // namespace Sdk::Analytics
