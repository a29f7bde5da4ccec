/*
 * Sends events to ThinkingData and keeps the super properties filled. Events arriving before Init
 * go to the caches; afterwards they go straight to Track. Init starts a background routine that
 * obtains the Firebase id, sets the device facts, requests the advertising id, adds the country
 * data and finally flushes the caches. Most setup steps are static and touch only the SDK and the
 * preference store, so the routine needs the adapter itself just for the IP data and the flush.
 */
#include "SdkAdapter/EventReports/TDAnalyticsAdapter.h"

#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/DateTime.h"
#include "NativeBridges/GAIDReader/GAIDHelper.h"
#include "Sdk/Analytics/FirebaseAnalytics.h"
#include "Sdk/Analytics/ThinkingAnalytics.h"
#include "SdkAdapter/EventReports/CountryNames.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/EventReports/TDAnalyticsUtilities.h"

#include <array>
#include <fmt/format.h>
#include <mutex>

namespace
{

using Json = nlohmann::ordered_json;
using Sdk::Analytics::ThinkingAnalytics;

// One prefix for all events: the guard logs once per prefix, so only the first tracking failure of
// this adapter is written, whatever the event.
constexpr const char* kTrackError = "thinkingdata track error:";
// The members copied from a saved IP reply; others in the reply are ignored.
constexpr std::array<const char*, 12> kIpKeys = {"country", "countryCode", "city",   "isp",      "lat", "lon",
                                                 "org",     "regionName",  "region", "timezone", "as",  "query"};

// One overload per alternative keeps the value's own type, so true stays a JSON boolean and an
// empty value becomes null. A new alternative needs its own overload, or it fails to compile or
// converts silently to another type.
Json ToJson(const EventValue& value)
{
    struct Visitor
    {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(const std::string& text) const { return text; }
        Json operator()(bool flag) const { return flag; }
        Json operator()(int number) const { return number; }
        Json operator()(std::int64_t number) const { return number; }
        Json operator()(double number) const { return number; }
    };
    return std::visit(Visitor{}, value);
}

// A member of the reply as text (numbers in their JSON form), null when absent.
Json IpMember(const nlohmann::json& reply, const char* key)
{
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null())
        return nullptr;
    // dump() would put quotes around a string, so strings are copied as they are; a number such as
    // 37.75 becomes the text "37.75".
    return it->is_string() ? Json(it->get<std::string>()) : Json(it->dump());
}

bool IsDebugBuild()
{
    return Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::DebugMode;
}

} // namespace

Json TDAnalyticsAdapter::DynamicSuperPropertiesHandler::GetDynamicSuperProperties() const
{
    // Ten ticks make one microsecond: one second after the epoch is 10,000,000 ticks, which gives
    // 1,000,000.
    const std::int64_t micros = (Lumo::DateTime::UtcNow().ticks() - Lumo::DateTime::UnixEpochTicks) / 10;
    return Json{{"event_time", micros}};
}

Json TDAnalyticsAdapter::ToProperties(const EventArgs& args)
{
    // Starts as an object because a default Json is null; null or empty args therefore give {}.
    Json properties = Json::object();
    if (args)
        for (const auto& [key, value] : *args)
            properties[key] = ToJson(value);
    return properties;
}

void TDAnalyticsAdapter::Init(EventPlatform plat, const std::string& appId)
{
    if (inited)
        return;
    // From here on events bypass the caches. The flush relies on this too: its replayed events
    // pass through ReportEvent and must reach Track instead of being cached again.
    inited = true;
    platform = plat;
    const bool debug = IsDebugBuild();
    Sdk::Analytics::ThinkingConfig config;
    config.appId = appId;
    config.serverUrl = Lumo::BuildSettings::Get("Analytics", "ThinkingDataServerUrl").value_or("");
    config.mode = debug ? Sdk::Analytics::ThinkingConfig::Mode::Debug : Sdk::Analytics::ThinkingConfig::Mode::Normal;
    ThinkingAnalytics::Init(config);
    ThinkingAnalytics::EnableLog(debug);
    ThinkingAnalytics::EnableAutoTrack(ThinkingAnalytics::AutoTrackAppStart | ThinkingAnalytics::AutoTrackAppEnd |
                                       ThinkingAnalytics::AutoTrackAppInstall);
    // The handler has no state, so a new one per call is enough and the lambda captures nothing of
    // the adapter.
    ThinkingAnalytics::SetDynamicSuperProperties(
        [] { return DynamicSuperPropertiesHandler().GetDynamicSuperProperties(); });
    EventReportMgr::S()->Log(fmt::format("init {0}:{1}", ToString(plat), appId));
    // Runs on after Init returns, so it gets a weak pointer instead of this. The adapter must
    // already be owned by a shared_ptr, or the pointer is expired from the start and the routine
    // ends after its first id request.
    InitSuperProperties(weak_from_this()).Forget();
}

// Static, so that nothing in the routine can use the adapter without locking self first. The first
// non-empty id ends the loop; after five empty answers (attempts 0 to 4) setup goes on without
// one.
Engine::Task<> TDAnalyticsAdapter::InitSuperProperties(std::weak_ptr<TDAnalyticsAdapter> self)
{
    Lumo::Log::i("ThinkingAnalytics Init");
    for (int attempt = 0; attempt < kFirebaseIdAttempts; ++attempt)
    {
        const std::string id = co_await LoadFirebaseId();
        // The adapter may have been destroyed during the wait, so this is checked after every
        // resume.
        if (self.expired())
            co_return;
        Lumo::Log::i(fmt::format("ThinkingAnalytics {0} Load Firebase Id = {1}", attempt, id));
        if (!id.empty())
            break;
    }
    SetDeviceProperties();
    RequestAdvertisingId();
    if (auto adapter = self.lock())
        adapter->InitIpInfo();
    // Queued last, so the device and country properties are set before the cached events are
    // replayed. The advertising id is not waited for and may come later.
    Lumo::ThreadMgr::S()->RunOnUnityThread(
        [self]
        {
            if (auto adapter = self.lock())
                adapter->m_Caches.Flush(*adapter);
        });
}

// Returns an empty string for a missing id, an empty id or an exception, which the caller takes as
// a reason to try again. A saved id is returned without asking Firebase, but still has to be set
// as a super property.
Engine::Task<std::string> TDAnalyticsAdapter::LoadFirebaseId()
{
    const std::string saved = Engine::PlayerPrefs::GetString(FIREBASE_KEY, "");
    if (!saved.empty())
    {
        SetSuperProperty("user_pseudo_id", saved);
        co_return saved;
    }
    try
    {
        // The answer comes on the service thread; waiting for it through the scheduler (not a completion source
        // that might never be set) lets a reset of the world drop this routine cleanly.
        struct Answer
        {
            // Guards done and id, which the service thread writes and the waiting routine reads.
            std::mutex mutex;
            bool done = false;
            std::optional<std::string> id;
        };
        // Shared by the callback and the wait condition, so it stays valid for whichever of them
        // finishes last.
        auto answer = std::make_shared<Answer>();
        Sdk::Analytics::FirebaseAnalytics::GetAnalyticsInstanceIdAsync(
            [answer](std::optional<std::string> id, std::string)
            {
                // Both fields change under one lock, so the waiter cannot see done without the id
                // that belongs to it.
                std::lock_guard lock(answer->mutex);
                answer->id = std::move(id);
                answer->done = true;
            });
        // g++ 12 destroys owning temporaries of a co_await operand twice: the wait is made beforehand.
        Engine::Tasks::WaitAwaiter answered = Engine::Tasks::WaitUntil(
            [answer]
            {
                std::lock_guard lock(answer->mutex);
                return answer->done;
            });
        co_await answered;
        std::optional<std::string> id;
        {
            // Copies the id out in a scope of its own, so the lock is released before the
            // preference store and the SDK are called.
            std::lock_guard lock(answer->mutex);
            id = answer->id;
        }
        if (!id || id->empty())
            co_return std::string();
        Engine::PlayerPrefs::SetString(FIREBASE_KEY, *id);
        Engine::PlayerPrefs::Save();
        SetSuperProperty("user_pseudo_id", *id);
        co_return *id;
    }
    catch (const std::exception&)
    {
        co_return std::string();
    }
}

// Reads the whole set, changes one key and writes it back, which keeps the other properties. Two
// threads doing this at once could lose an update, so call it on the main thread only.
void TDAnalyticsAdapter::SetSuperProperty(const std::string& key, Json value)
{
    Json properties = ThinkingAnalytics::GetSuperProperties();
    properties[key] = std::move(value);
    ThinkingAnalytics::SetSuperProperties(properties);
}

// Needs no adapter state. The category is upper-cased by invariant rules, so the device language
// cannot alter the reported text, and the model is sent under two property names.
void TDAnalyticsAdapter::SetDeviceProperties()
{
    Json properties = Json::object();
    properties["platform"] = "ANDROID";
    properties["category"] = Lumo::CultureInfo::ToUpperInvariant(TDAnalyticsUtilities::GetDeviceCategory());
    properties["mobile_brand_name"] = TDAnalyticsUtilities::GetDeviceManufacturer();
    properties["mobile_model_name"] = TDAnalyticsUtilities::GetDeviceModel();
    properties["mobile_marketing_name"] = TDAnalyticsUtilities::GetMarketName();
    properties["mobile_os_hardware_model"] = TDAnalyticsUtilities::GetDeviceModel();
    properties["operating_system"] = "Android";
    properties["operating_system_version"] = TDAnalyticsUtilities::GetOSInfo();
    properties["operating_system_api_version"] = TDAnalyticsUtilities::GetAndroidSDKInt();
    properties["language"] = TDAnalyticsUtilities::GetOSLanguage();
    properties["version"] = TDAnalyticsUtilities::GetAppVersionName();
    properties["install_source"] = TDAnalyticsUtilities::GetAppInstallerPackage();
    ThinkingAnalytics::SetSuperProperties(properties);
}

void TDAnalyticsAdapter::RequestAdvertisingId()
{
    GAIDReader::GAIDHelper::GetGAID(
        [](std::optional<std::string> id, bool)
        {
            // Without an id the property is left unset instead of being written as an empty text.
            if (!id || id->empty())
                return;
            // The plug-in's thread: the super properties belong to the main thread. The engine's dispatcher takes
            // the post, because the framework queue's component may already be gone (quit, reset) when a late
            // answer comes, and finding or making it is main-thread work.
            Engine::MainThreadDispatcher::Post([id = *id] { SetSuperProperty("advertising_id", id); });
        });
}

// Merges the country data into the current super properties, from the saved reply if it is a JSON
// object and otherwise from the location code. It runs at startup and again after each new reply.
void TDAnalyticsAdapter::InitIpInfo()
{
    const std::string text = Engine::PlayerPrefs::GetString(IP_KEY, "");
    // With exceptions switched off, malformed text gives a discarded value. That is not an object,
    // so broken text, an array and no text at all end in the same fallback.
    const nlohmann::json reply = text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    Json properties = ThinkingAnalytics::GetSuperProperties();
    // All twelve keys are written, absent ones as null, so a value from an earlier reply cannot
    // linger beside newer data. The fallback sets just country and countryCode.
    if (reply.is_object())
        for (const char* key : kIpKeys)
            properties[key] = IpMember(reply, key);
    else
    {
        const std::string code =
            Lumo::CultureInfo::ToUpperInvariant(GameScripts::Core::Utilities::LocationUtilities::GetCountyCode());
        // A code without an English name is used as the country too, so both properties then hold
        // the same text.
        properties["country"] = CountryNames::EnglishName(code).value_or(code);
        properties["countryCode"] = code;
    }
    ThinkingAnalytics::SetSuperProperties(properties);
}

// The text is stored first because InitIpInfo reads it back from the preference store, where later
// runs find it as well. It is not checked here; unusable text leads to the location fallback.
void TDAnalyticsAdapter::UpdateIpInfo(const std::string& ipInfo)
{
    Engine::PlayerPrefs::SetString(IP_KEY, ipInfo);
    Engine::PlayerPrefs::Save();
    InitIpInfo();
}

// The single way to the SDK for events, so an exception thrown there drops the event and does not
// reach the caller.
void TDAnalyticsAdapter::Track(const std::string& eventName, const Json& properties)
{
    m_Guard.Run(kTrackError, [&] { ThinkingAnalytics::Track(eventName, properties); });
}

void TDAnalyticsAdapter::ReportEvent(const std::string& eventName)
{
    if (!inited)
        m_Caches.Add(eventName);
    else
        Track(eventName, Json::object());
}

// T stays the caller's type in both branches: it selects the matching typed cache before Init and
// the JSON type afterwards, so a 64-bit value is not narrowed.
template <class T>
void TDAnalyticsAdapter::ReportSingle(const std::string& eventName, const std::string& argName, const T& argValue)
{
    if (!inited)
        m_Caches.Add(eventName, argName, argValue);
    else
        Track(eventName, Json{{argName, argValue}});
}

void TDAnalyticsAdapter::ReportEvent(const std::string& eventName, const std::string& argName,
                                     const std::string& argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void TDAnalyticsAdapter::ReportEvent(const std::string& eventName, const std::string& argName, int argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void TDAnalyticsAdapter::ReportEvent(const std::string& eventName, const std::string& argName, double argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void TDAnalyticsAdapter::ReportEvent(const std::string& eventName, const std::string& argName, std::int64_t argValue)
{
    ReportSingle(eventName, argName, argValue);
}

// Sent as one event with all its arguments, unlike the typed overloads, which carry a single pair.
void TDAnalyticsAdapter::ReportEvent(const std::string& eventName, const EventArgs& args)
{
    if (!inited)
        m_Caches.Add(eventName, args);
    else
        Track(eventName, ToProperties(args));
}
