/*
 * Starts the attribution SDK once, then passes event tokens and ad revenue to it through the
 * guard. Attributions travel the other way: the SDK calls a static handler, which turns them into
 * a Firebase event by way of the report manager. Init has to come first, as it sets the platform
 * that the log lines name and starts the SDK.
 */
#include "SdkAdapter/EventReports/AdjustAdapter.h"

#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "Sdk/Analytics/Adjust.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <fmt/format.h>

namespace
{

EventValue Optional(const std::optional<std::string>& text)
{
    return text ? EventValue(*text) : EventValue();
}

} // namespace

void AdjustAdapter::Init(EventPlatform plat, const std::string& appId)
{
    if (inited)
        return;
    platform = plat;
    // Set before the SDK starts, so a start that fails is not tried again by a later Init.
    inited = true;
    Engine::GameObject* host = Engine::GameObject::Create("Adjust");
    m_AdjustGameObj = host;
    // The component must exist before the configuration is filled, because the log level,
    // background sending, deep link and tracker settings are read from it.
    m_Adjust = host->AddComponent<Sdk::Analytics::AdjustBehaviour>();

    Sdk::Analytics::AdjustConfig config;
    config.appToken = appId;
    config.environment = Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::ReleaseMode
                             ? Sdk::Analytics::AdjustEnvironment::Production
                             : Sdk::Analytics::AdjustEnvironment::Sandbox;
    config.allowSuppressLogLevel = m_Adjust->logLevel == Sdk::Analytics::AdjustLogLevel::Suppress;
    config.logLevel = m_Adjust->logLevel;
    config.sendInBackground = m_Adjust->sendInBackground;
    config.launchDeferredDeeplink = m_Adjust->launchDeferredDeeplink;
    config.defaultTracker = m_Adjust->defaultTracker;
    // The same handler serves this change callback and the direct request made by GetAttribution
    // below, so "Channel_Adjust" can be sent more than once in a run.
    config.attributionChanged = &AdjustAdapter::HandlerAdjustAttribution;
    m_Guard.Run("adjust init error:", [&] { Sdk::Analytics::Adjust::InitSdk(config); });
    GetAttribution();
    EventReportMgr::S()->Log(fmt::format("init {0}:{1}", ToString(plat), appId));
}

void AdjustAdapter::GetAttribution()
{
    m_Guard.Run("adjust attribution error:",
                [] { Sdk::Analytics::Adjust::GetAttribution(&AdjustAdapter::HandlerAdjustAttribution); });
}

void AdjustAdapter::HandlerAdjustAttribution(const std::optional<Sdk::Analytics::AdjustAttribution>& attribution)
{
    // No attribution means no event, rather than one with empty fields.
    if (!attribution)
        return;
    EventArgs args = MakeEventArgs();
    // A missing field still sets its key, with an absent value, so the event has the same keys in
    // the same order each time.
    args->Set("network", Optional(attribution->network));
    args->Set("campaign", Optional(attribution->campaign));
    args->Set("adgroup", Optional(attribution->adgroup));
    args->Set("creative", Optional(attribution->creative));
    args->Set("costType", Optional(attribution->costType));
    args->Set("costAmount", attribution->costAmount ? EventValue(*attribution->costAmount) : EventValue());
    args->Set("costCurrency", Optional(attribution->costCurrency));
    EventReportMgr::S()->ReportEvent("Channel_Adjust", args, EventPlatform::Firebase, false);
}

void AdjustAdapter::ReportEvent(const std::string& eventName)
{
    // The log line is written only when the guard returns true for the call.
    if (m_Guard.Run("adjust track error:",
                    [&] { Sdk::Analytics::Adjust::TrackEvent(Sdk::Analytics::AdjustEvent(eventName)); }))
        EventReportMgr::S()->Log(fmt::format("{0}:{1}", ToString(platform), eventName));
}

void AdjustAdapter::TrackAdRevenue(const Sdk::Analytics::AdjustAdRevenue& revenue)
{
    // The amount is optional: 2.5 is logged as "2.5" and a missing one as empty text.
    if (m_Guard.Run("adjust revenue error:", [&] { Sdk::Analytics::Adjust::TrackAdRevenue(revenue); }))
        EventReportMgr::S()->Log(fmt::format("{0}: track revenue {1}", ToString(platform),
                                             revenue.revenue ? ToDefaultText(EventValue(*revenue.revenue)) : ""));
}
