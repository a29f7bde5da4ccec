/*
 * Keeps the product-analytics state and turns tracked and automatic events into recorder entries.
 * Both kinds pass through Record, which attaches the super properties and the dynamic ones asked
 * for at that moment. Init opens the way for events, while properties, handler and flags can be
 * set before it. A World reset returns everything in the shared State to defaults, but the install
 * marker stays on disk.
 */
#include "Sdk/Analytics/ThinkingAnalytics.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Analytics/AnalyticsSettings.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace Sdk::Analytics
{

namespace
{

constexpr const char* kService = "thinkingdata";

struct State
{
    bool initialized = false;
    ThinkingConfig config;
    bool logEnabled = false;
    int autoTrackMask = 0;
    bool throwOnTrack = false;
    ThinkingAnalytics::DynamicSuperProperties dynamic;
    nlohmann::ordered_json superProperties = nlohmann::ordered_json::object();
    // Must always be the dump of superProperties, so whatever changes that object has to refresh
    // this text too.
    std::string superText = "{}"; // written once per change, not per event
};

State& TheState()
{
    static State state;
    static std::once_flag once;
    std::call_once(once,
                   [] { Engine::World::RegisterReset("Sdk.Analytics.ThinkingAnalytics", [] { state = State(); }); });
    return state;
}

// True the first time a data folder asks.
bool FirstInstall()
{
    const std::filesystem::path marker =
        std::filesystem::path(Engine::Application::persistentDataPath()) / "sdk" / "thinkingdata_installed";
    // The error_code overloads report trouble without throwing. If the lookup fails, exists
    // returns false and the folder counts as a first install.
    std::error_code error;
    if (std::filesystem::exists(marker, error))
        return false;
    // The directory has to be made first, since ofstream creates the file but not its parent
    // folders.
    std::filesystem::create_directories(marker.parent_path(), error);
    std::ofstream(marker) << "1\n";
    return true;
}

void Record(State& state, std::string_view name, const nlohmann::ordered_json& properties)
{
    // The handler runs once for each event, on the thread that tracks it; an exception from it
    // reaches the caller and the event is not recorded.
    const std::string dynamic = state.dynamic ? AnalyticsRecorder::Dump(state.dynamic()) : std::string("{}");
    AnalyticsRecorder::Record(kService, name, AnalyticsRecorder::ParamsOf(properties),
                              {{"super", state.superText}, {"dynamic", dynamic}});
}

} // namespace

void ThinkingAnalytics::Init(const ThinkingConfig& config)
{
    // A repeated Init replaces the configuration but keeps super properties, handler and mask.
    State& state = TheState();
    state.initialized = true;
    state.config = config;
    state.throwOnTrack = AnalyticsSettings::Current().thinkingData.throwOnTrack;
}

void ThinkingAnalytics::EnableLog(bool enable)
{
    TheState().logEnabled = enable;
}

void ThinkingAnalytics::EnableAutoTrack(int mask)
{
    State& state = TheState();
    // The mask is kept even before Init, but automatic events are recorded only by a call made
    // after it.
    state.autoTrackMask = mask;
    if (!state.initialized)
        return;
    // The bit is tested first, so the marker is not written unless install tracking is on. A mask
    // of 33 (32 + 1) records both events on a folder's first run and only the start event on later
    // ones.
    if ((mask & AutoTrackAppInstall) && FirstInstall())
        Record(state, "ta_app_install", nlohmann::ordered_json::object());
    if (mask & AutoTrackAppStart)
        Record(state, "ta_app_start", nlohmann::ordered_json::object());
}

void ThinkingAnalytics::SetDynamicSuperProperties(DynamicSuperProperties handler)
{
    TheState().dynamic = std::move(handler);
}

nlohmann::ordered_json ThinkingAnalytics::GetSuperProperties()
{
    return TheState().superProperties;
}

void ThinkingAnalytics::SetSuperProperties(const nlohmann::ordered_json& properties)
{
    if (!properties.is_object())
        return;
    State& state = TheState();
    // Merges instead of replacing: {"a":1,"b":2} updated with {"b":3} gives {"a":1,"b":3}.
    for (const auto& [key, value] : properties.items())
        state.superProperties[key] = value;
    state.superText = AnalyticsRecorder::Dump(state.superProperties);
}

void ThinkingAnalytics::Track(std::string_view eventName, const nlohmann::ordered_json& properties)
{
    State& state = TheState();
    // Comes before the configured failure, so an early call is dropped and does not throw.
    // Automatic events call Record directly and are not subject to throwOnTrack.
    if (!state.initialized)
    {
        Engine::Debug::LogWarning("[ThinkingAnalytics] Track before Init dropped: " + std::string(eventName));
        return;
    }
    if (state.throwOnTrack)
        throw std::runtime_error("ThinkingAnalytics.Track failed (throwOnTrack)");
    Record(state, eventName, properties);
}

bool ThinkingAnalytics::IsInitialized()
{
    return TheState().initialized;
}

const ThinkingConfig& ThinkingAnalytics::config()
{
    return TheState().config;
}

bool ThinkingAnalytics::logEnabled()
{
    return TheState().logEnabled;
}

int ThinkingAnalytics::autoTrackMask()
{
    return TheState().autoTrackMask;
}

} // namespace Sdk::Analytics
