/*
 * Builds the analytics adapters from a JSON asset and fans events out to them. Init loads the
 * entries once and CreateAdapters turns the enabled ones into adapters; until then the adapter
 * list is empty and events reach nobody. Every ReportEvent overload passes a small lambda to
 * Route, which applies the once-only mark, picks the receiving adapters and calls the lambda for
 * each, so routing rules live in one place.
 */
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "SdkAdapter/EventReports/AdjustAdapter.h"
#include "SdkAdapter/EventReports/FacebookEventAdapter.h"
#include "SdkAdapter/EventReports/TDAnalyticsAdapter.h"
#include "SdkAdapter/Firebase/FirebaseEventAdapter.h"

Engine::Routine EventReportMgr::Init(std::string configFile)
{
    if (m_Inited)
        co_return;
    // Set before loading, so a failed load also counts as initialised and a second call does not
    // try again.
    m_Inited = true;
    Log("init");
    std::optional<std::vector<EventReportConfig>> configs;
    if (Engine::TextAsset* asset = Engine::Resources::Load<Engine::TextAsset>(configFile))
        configs = Lumo::JsonHelper::ToObject<std::vector<EventReportConfig>>(asset->text());
    // The member starts as an empty list, so nullopt afterwards means that loading failed, while
    // an empty list can also mean that nothing was configured.
    m_Configs = std::move(configs);
    if (!m_Configs)
    {
        Engine::Debug::LogError("config is null");
        co_return;
    }
    CreateAdapters();
    co_yield nullptr;
}

// The adapter has to be owned by a shared_ptr before its Init runs, because adapters take
// weak_from_this there. It joins the list only after Init returns, so a lookup made during Init
// does not find it.
template <class T>
void EventReportMgr::AddAdapter(EventPlatform plat, const std::string& appId)
{
    if (GetEventReportAdapter(plat))
        return;
    auto adapter = std::make_shared<T>();
    adapter->Init(plat, appId);
    m_Adapters.emplace_back(plat, std::move(adapter));
}

void EventReportMgr::CreateAdapters()
{
    for (const EventReportConfig& config : *m_Configs)
    {
        if (!config.enable)
            continue;
        const std::optional<EventPlatform> platform = config.platform();
        if (!platform)
        {
            Lumo::Log::w(std::string(m_LogTag) + "unknown platform \"" + config.platformName + "\" skipped");
            continue;
        }
        switch (*platform)
        {
        case EventPlatform::Firebase:
            AddAdapter<FirebaseEventAdapter>(*platform, config.appId);
            break;
        case EventPlatform::Facebook:
            AddAdapter<FacebookEventAdapter>(*platform, config.appId);
            break;
        case EventPlatform::Adjust:
            AddAdapter<AdjustAdapter>(*platform, config.appId);
            break;
        case EventPlatform::TDAnalytics:
            AddAdapter<TDAnalyticsAdapter>(*platform, config.appId);
            break;
        // "All" is a valid name but stands for no single service, so such an entry creates nothing
        // and gives no warning.
        case EventPlatform::All:
            break;
        }
    }
}

BaseEventReportAdapter* EventReportMgr::GetEventReportAdapter(EventPlatform plat) const
{
    for (const auto& [platform, adapter] : m_Adapters)
        if (platform == plat)
            return adapter.get();
    return nullptr;
}

// Not a pure query: the first call for a key also writes the mark. The key includes the platform
// as requested, so "All_login" and "Firebase_login" are separate marks and one does not block the
// other.
bool EventReportMgr::CheckIsReported(const std::string& eventName, EventPlatform plat)
{
    const std::string key = std::string(ToString(plat)) + "_" + eventName;
    if (Engine::PlayerPrefs::GetInt(key, 0) <= 0)
    {
        Engine::PlayerPrefs::SetInt(key, 1);
        return false;
    }
    return true;
}

// Calls forward once per receiving adapter. The mark is tested once per request, not per adapter,
// so an All event still reaches the whole list.
template <class F>
void EventReportMgr::Route(const std::string& eventName, EventPlatform plat, bool single, F&& forward)
{
    if (single && CheckIsReported(eventName, plat))
        return;
    if (plat == EventPlatform::All)
    {
        for (const auto& entry : m_Adapters)
            forward(*entry.second);
        return;
    }
    if (BaseEventReportAdapter* adapter = GetEventReportAdapter(plat))
        forward(*adapter);
    // The mirror does not depend on a Firebase adapter being present, and it leaves the
    // TDAnalytics mark untouched. The All branch has returned by now, so the mirror cannot send
    // such an event twice.
    if (plat == EventPlatform::Firebase)
        if (BaseEventReportAdapter* mirror = GetEventReportAdapter(EventPlatform::TDAnalytics))
            forward(*mirror);
}

void EventReportMgr::ReportEvent(const std::string& eventName, EventPlatform plat, bool single)
{
    Route(eventName, plat, single, [&](BaseEventReportAdapter& adapter) { adapter.ReportEvent(eventName); });
}

void EventReportMgr::ReportEvent(const std::string& eventName, const std::string& argName, int argValue,
                                 EventPlatform plat, bool single)
{
    Route(eventName, plat, single,
          [&](BaseEventReportAdapter& adapter) { adapter.ReportEvent(eventName, argName, argValue); });
}

void EventReportMgr::ReportEvent(const std::string& eventName, const std::string& argName, const std::string& argValue,
                                 EventPlatform plat, bool single)
{
    Route(eventName, plat, single,
          [&](BaseEventReportAdapter& adapter) { adapter.ReportEvent(eventName, argName, argValue); });
}

void EventReportMgr::ReportEvent(const std::string& eventName, const std::string& argName, double argValue,
                                 EventPlatform plat, bool single)
{
    Route(eventName, plat, single,
          [&](BaseEventReportAdapter& adapter) { adapter.ReportEvent(eventName, argName, argValue); });
}

void EventReportMgr::ReportEvent(const std::string& eventName, const EventArgs& args, EventPlatform plat, bool single)
{
    Route(eventName, plat, single, [&](BaseEventReportAdapter& adapter) { adapter.ReportEvent(eventName, args); });
}

// Without a TDAnalytics adapter the cast gives null and the text is dropped; storing it is the
// adapter's job.
void EventReportMgr::UpdateIpInfo(const std::string& json)
{
    if (auto* adapter = dynamic_cast<TDAnalyticsAdapter*>(GetEventReportAdapter(EventPlatform::TDAnalytics)))
        adapter->UpdateIpInfo(json);
}

void EventReportMgr::Log(const std::string& str) const
{
    Lumo::Log::i(m_LogTag + str);
}
