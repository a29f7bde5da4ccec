#pragma once
// Mobile-analytics adapter. Until Firebase is ready (FirebaseMgr) every event goes to the caches; the ready
// action sets `inited` and posts the cache flush to the main-thread queue, so events reported in between reach the
// SDK before the cached ones. A map event is sent with typed parameters: text stays text, a value whose text form
// reads as a 64-bit integer becomes a whole number (2.0 prints as "2"), else as a double a floating-point number,
// else an empty text with the error line "firebase event args error:" + key.
// Every SDK call is guarded (SdkCallGuard): the event is dropped and the first failure of each kind logged.
#include "SdkAdapter/EventReports/BaseEventReportAdapter.h"
#include "SdkAdapter/EventReports/EventCaches.h"
#include "SdkAdapter/EventReports/SdkCallGuard.h"

#include <memory>

class FirebaseEventAdapter : public BaseEventReportAdapter, public std::enable_shared_from_this<FirebaseEventAdapter>
{
public:
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, const std::string& argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, int argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, double argValue) override;
    void ReportEvent(const std::string& eventName, const std::string& argName, std::int64_t argValue) override;
    void ReportEvent(const std::string& eventName, const EventArgs& args) override;
    void Init(EventPlatform plat, const std::string& appId) override;

    std::size_t cachedCount() const { return m_Caches.size(); }

private:
    void OnFirebaseReady();
    template <class T>
    void ReportSingle(const std::string& eventName, const std::string& argName, const T& argValue);

    EventCaches m_Caches{"Firebase"};
    SdkCallGuard m_Guard;
};
