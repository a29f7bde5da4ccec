#pragma once
// Product-analytics adapter. Init starts the SDK (debug mode and SDK logging in a debug build, automatic start,
// end and install events, the dynamic "event_time" in microseconds), then fills the super properties: the Firebase
// id (saved in the preference store "td_firebase_key" once known; at most five attempts), the device facts, the
// advertising id when the plug-in answers, and the country properties from the saved IP reply ("td_ip_info") or,
// without a usable one, from the location utilities and the ISO country table.
// Decisions:
// - The advertising id arrives on the plug-in's thread; its super-property update is posted to the main thread
//   (the engine's dispatcher, which outlives the framework queue's component), so the super properties are only
//   ever changed on the main thread.
// - The adapter's late work (the super-properties routine, the flush) holds it weakly and stops once it is gone.
// - Every SDK call is guarded (SdkCallGuard). No "[EventLog]:" line is written per event.
#include "Engine/Tasks/Task.h"
#include "SdkAdapter/EventReports/BaseEventReportAdapter.h"
#include "SdkAdapter/EventReports/EventCaches.h"
#include "SdkAdapter/EventReports/SdkCallGuard.h"

#include <memory>
#include <nlohmann/json.hpp>

class TDAnalyticsAdapter : public BaseEventReportAdapter, public std::enable_shared_from_this<TDAnalyticsAdapter>
{
public:
    static constexpr const char* IP_KEY = "td_ip_info";
    static constexpr const char* FIREBASE_KEY = "td_firebase_key";
    static constexpr int kFirebaseIdAttempts = 5;

    class DynamicSuperPropertiesHandler
    {
    public:
        nlohmann::ordered_json GetDynamicSuperProperties() const;
    };

    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, const std::string& argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, int argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, double argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, std::int64_t argValue) override;
    void ReportEvent(const std::string& eventName, const EventArgs& args) override;
    void Init(EventPlatform plat, const std::string& appId) override;

    void UpdateIpInfo(const std::string& ipInfo);

    // The properties map of an event: the caller's values with their own types.
    static nlohmann::ordered_json ToProperties(const EventArgs& args);

private:
    static Engine::Task<> InitSuperProperties(std::weak_ptr<TDAnalyticsAdapter> self);
    static Engine::Task<std::string> LoadFirebaseId();
    static void SetSuperProperty(const std::string& key, nlohmann::ordered_json value);
    static void SetDeviceProperties();
    static void RequestAdvertisingId();
    void InitIpInfo();
    template <class T>
    void ReportSingle(const std::string& eventName, const std::string& argName, const T& argValue);
    void Track(const std::string& eventName, const nlohmann::ordered_json& properties);

    EventCaches m_Caches{"TDAnalytics"};
    SdkCallGuard m_Guard;
};
