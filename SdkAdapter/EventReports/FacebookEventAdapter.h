#pragma once
// Social adapter: plain events become app events; events with parameters are never sent. The app is activated at
// Init and every time the game returns from the background (the frame hub's pause list); an SDK that is not
// initialised yet is initialised first and activated when that completes.
// Every SDK call is guarded (SdkCallGuard).
#include "SdkAdapter/EventReports/BaseEventReportAdapter.h"
#include "SdkAdapter/EventReports/SdkCallGuard.h"

#include <memory>

class FacebookEventAdapter : public BaseEventReportAdapter, public std::enable_shared_from_this<FacebookEventAdapter>
{
public:
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string&, const std::string&, const std::string&) override {}
    void ReportEvent(const std::string&, const std::string&, int) override {}
    void ReportEvent(const std::string&, const std::string&, double) override {}
    void ReportEvent(const std::string&, const std::string&, std::int64_t) override {}
    void ReportEvent(const std::string&, const EventArgs&) override {}
    void Init(EventPlatform plat, const std::string& appId) override;

private:
    void ActiveFbApp();
    void OnAppPause(bool pause);

    SdkCallGuard m_Guard;
};
