#pragma once
// Routes analytics events to the four services. Init reads "Config/event_config_and" (a JSON array of
// {"enable", "platformName", "appId"}) and creates one adapter per switched-on platform, the first enabled entry
// of each winning; ReportEvent sends an event to one platform (Firebase events mirrored to ThinkingData) or, with
// All, to every adapter in the order they were added. With `single`, an event is reported once per platform for
// ever: a mark (int 1) in the engine's preference store under "<Platform>_<event>".
// Decisions:
// - An entry whose platform name is none of the five is skipped with a warning line; the other entries are used.
// - The adapters are owned here for the whole run; they are shared so that their own late work (a routine
//   waiting for an id) can check that its adapter still exists.
// Main thread only.
#include "Engine/Routines/Routine.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"
#include "SdkAdapter/EventReports/BaseEventReportAdapter.h"
#include "SdkAdapter/EventReports/EventReportConfig.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class EventReportMgr : public Lumo::TSingleton<EventReportMgr>
{
public:
    static constexpr const char* m_LogTag = "[EventLog]:";
    static constexpr const char* kConfigFile = "Config/event_config_and";

    Engine::Routine Init(std::string configFile);

    BaseEventReportAdapter* GetEventReportAdapter(EventPlatform plat) const;

    void ReportEvent(const std::string& eventName, EventPlatform plat, bool single);
    void ReportEvent(const std::string& eventName, const std::string& argName, int argValue, EventPlatform plat,
                     bool single);
    void ReportEvent(const std::string& eventName, const std::string& argName, const std::string& argValue,
                     EventPlatform plat, bool single);
    void ReportEvent(const std::string& eventName, const std::string& argName, double argValue, EventPlatform plat,
                     bool single);
    void ReportEvent(const std::string& eventName, const EventArgs& args, EventPlatform plat, bool single);

    void UpdateIpInfo(const std::string& json);

    // "[EventLog]:" + str at the Normal flag.
    void Log(const std::string& str) const;

    bool inited() const { return m_Inited; }
    const std::optional<std::vector<EventReportConfig>>& configs() const { return m_Configs; }

private:
    template <class F>
    void Route(const std::string& eventName, EventPlatform plat, bool single, F&& forward);
    static bool CheckIsReported(const std::string& eventName, EventPlatform plat);
    void CreateAdapters();
    template <class T>
    void AddAdapter(EventPlatform plat, const std::string& appId);

    bool m_Inited = false;
    std::vector<std::pair<EventPlatform, std::shared_ptr<BaseEventReportAdapter>>> m_Adapters;
    std::optional<std::vector<EventReportConfig>> m_Configs = std::vector<EventReportConfig>();
};
