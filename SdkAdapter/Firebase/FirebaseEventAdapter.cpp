/*
 * Sends game events to Firebase Analytics, or holds them in m_Caches until the SDK is ready. Init
 * registers OnFirebaseReady with FirebaseMgr; that callback flips `inited` and queues the flush.
 * Each report path tests `inited` first, then makes its SDK call through m_Guard and writes the
 * event log line only when the guard reports success. The single-argument overloads share
 * ReportSingle, while the map overload converts its values with ToParameter.
 */
#include "SdkAdapter/Firebase/FirebaseEventAdapter.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/InvariantNumber.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "Sdk/Analytics/FirebaseAnalytics.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"
#include "SdkAdapter/Firebase/FirebaseMgr.h"

#include <fmt/format.h>
#include <vector>

namespace
{

constexpr const char* kPlainError = "firebase log error:";
constexpr const char* kEventError = "firebase event report error:";

Sdk::Analytics::Parameter ToParameter(const std::string& key, const EventValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return {key, std::string()};
    // Text is returned before the number parsing below, so a string "37" is not turned into a
    // number.
    if (const auto* text = std::get_if<std::string>(&value))
        return {key, *text};
    const std::string text = ToDefaultText(value);
    // The integer parse comes first because "3" also reads as a double. A count of 3 becomes the
    // whole number 3, while 12.5 fails this step and is sent as a double by the next.
    if (auto whole = Lumo::InvariantNumber::Parse<std::int64_t>(text))
        return {key, *whole};
    if (auto number = Lumo::InvariantNumber::Parse<double>(text))
        return {key, *number};
    Engine::Debug::LogError("firebase event args error:" + key);
    return {key, std::string()};
}

} // namespace

void FirebaseEventAdapter::Init(EventPlatform plat, const std::string& appId)
{
    if (inited)
        return;
    // Set before the action is registered: when Firebase is already ready, TryAddInitAction runs
    // the action at once, inside this call.
    platform = plat;
    // The weak pointer keeps a queued action from prolonging the adapter's life or touching it
    // after destruction. The adapter must be owned by a shared_ptr; otherwise lock() yields
    // nothing and `inited` stays false.
    std::weak_ptr<FirebaseEventAdapter> self = weak_from_this();
    FirebaseMgr::S()->TryAddInitAction(
        [self]
        {
            if (auto adapter = self.lock())
                adapter->OnFirebaseReady();
        });
    EventReportMgr::S()->Log(fmt::format("init {0}:{1}", ToString(plat), appId));
}

void FirebaseEventAdapter::OnFirebaseReady()
{
    // Must be true before the flush runs, because a ReportEvent call made while it is false puts
    // the event into the caches again.
    inited = true;
    EventReportMgr::S()->Log("firebase event ready");
    std::weak_ptr<FirebaseEventAdapter> self = weak_from_this();
    Lumo::ThreadMgr::S()->RunOnUnityThread(
        [self]
        {
            if (auto adapter = self.lock())
                adapter->m_Caches.Flush(*adapter);
        });
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName)
{
    if (!inited)
    {
        m_Caches.Add(eventName);
        return;
    }
    if (m_Guard.Run(kPlainError, [&] { Sdk::Analytics::FirebaseAnalytics::LogEvent(eventName); }))
        EventReportMgr::S()->Log(fmt::format("{0}:{1}", ToString(platform), eventName));
}

template <class T>
void FirebaseEventAdapter::ReportSingle(const std::string& eventName, const std::string& argName, const T& argValue)
{
    if (!inited)
    {
        m_Caches.Add(eventName, argName, argValue);
        return;
    }
    const bool sent =
        m_Guard.Run(kEventError,
                    [&]
                    {
                        // An int is widened to 64 bits, so it reaches the SDK as the same type as
                        // the std::int64_t overload's value.
                        if constexpr (std::is_same_v<T, int>)
                            Sdk::Analytics::FirebaseAnalytics::LogEvent(eventName, argName, std::int64_t{argValue});
                        else
                            Sdk::Analytics::FirebaseAnalytics::LogEvent(eventName, argName, argValue);
                    });
    if (sent)
        EventReportMgr::S()->Log(fmt::format("{0}:eventName={1},Name={2},Value={3}", ToString(platform), eventName,
                                             argName, ToDefaultText(EventValue(argValue))));
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName, const std::string& argName,
                                       const std::string& argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName, const std::string& argName, int argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName, const std::string& argName, double argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName, const std::string& argName, std::int64_t argValue)
{
    ReportSingle(eventName, argName, argValue);
}

void FirebaseEventAdapter::ReportEvent(const std::string& eventName, const EventArgs& args)
{
    if (!inited)
    {
        m_Caches.Add(eventName, args);
        return;
    }
    // Once ready, a null map ends here and nothing is sent. An empty map passes and its event goes
    // out without parameters.
    if (!args)
        return;
    std::vector<Sdk::Analytics::Parameter> parameters;
    parameters.reserve(args->size());
    std::string pairs;
    for (const auto& [key, value] : *args)
    {
        // The log text is built alongside the parameters: count = 3 adds "key=count,value=3|".
        pairs += fmt::format("key={0},value={1}|", key, ToDefaultText(value));
        parameters.push_back(ToParameter(key, value));
    }
    if (m_Guard.Run(kEventError, [&] { Sdk::Analytics::FirebaseAnalytics::LogEvent(eventName, parameters); }))
        EventReportMgr::S()->Log(fmt::format("{0}:{1}:{2}", ToString(platform), eventName, pairs));
}
