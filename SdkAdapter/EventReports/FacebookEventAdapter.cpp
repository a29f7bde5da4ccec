/*
 * Connects the game to the Facebook SDK for app activation and plain events. Init activates the
 * app and registers a pause listener that activates it again on each resume; both go through
 * ActiveFbApp and the same guard.
 */
#include "SdkAdapter/EventReports/FacebookEventAdapter.h"

#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"
#include "Sdk/Analytics/FacebookSdk.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <fmt/format.h>

namespace
{

// The one completion callback, kept for the run: activate once the SDK has initialised.
const std::function<void()>& OnInitComplete()
{
    static const std::function<void()> callback = [] { Sdk::Analytics::FacebookSdk::ActivateApp(); };
    return callback;
}

} // namespace

void FacebookEventAdapter::Init(EventPlatform plat, const std::string& appId)
{
    if (inited)
        return;
    platform = plat;
    inited = true;
    ActiveFbApp();
    // Held weakly so the listener does not keep the adapter alive. This needs a shared_ptr owner
    // before Init is called, and the inited check above keeps the listener from being added twice.
    std::weak_ptr<FacebookEventAdapter> self = weak_from_this();
    Lumo::UnityBehaviour::S()->AddAppPauseListener(
        [self](bool pause)
        {
            if (auto adapter = self.lock())
                adapter->OnAppPause(pause);
        });
    EventReportMgr::S()->Log(fmt::format("init {0}:{1}", ToString(plat), appId));
}

void FacebookEventAdapter::ActiveFbApp()
{
    m_Guard.Run("facebook activate error:",
                []
                {
                    if (Sdk::Analytics::FacebookSdk::IsInitialized())
                        Sdk::Analytics::FacebookSdk::ActivateApp();
                    else
                        Sdk::Analytics::FacebookSdk::Init(OnInitComplete());
                });
}

void FacebookEventAdapter::OnAppPause(bool pause)
{
    if (!pause)
        ActiveFbApp();
}

// The log line is written only if the SDK call did not throw, so it tells which events were handed
// over.
void FacebookEventAdapter::ReportEvent(const std::string& eventName)
{
    if (m_Guard.Run("facebook log error:", [&] { Sdk::Analytics::FacebookSdk::LogAppEvent(eventName); }))
        EventReportMgr::S()->Log(fmt::format("{0}:{1}", ToString(platform), eventName));
}
