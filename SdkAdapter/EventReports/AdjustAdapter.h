#pragma once
// Attribution adapter: plain events are attribution tokens sent to the SDK; events with parameters are never
// sent. Init creates the scene object "Adjust" with the SDK's component, starts the SDK (production in a release
// build, sandbox in a debug build) and reports each attribution the SDK gives as "Channel_Adjust" to Firebase (and
// so ThinkingData). The ad layer hands ad revenue to TrackAdRevenue.
// Every SDK call is guarded (SdkCallGuard).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Sdk/Analytics/AdjustBehaviour.h"
#include "SdkAdapter/EventReports/BaseEventReportAdapter.h"
#include "SdkAdapter/EventReports/SdkCallGuard.h"

#include <optional>

class AdjustAdapter : public BaseEventReportAdapter
{
public:
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string&, const std::string&, const std::string&) override {}
    void ReportEvent(const std::string&, const std::string&, int) override {}
    void ReportEvent(const std::string&, const std::string&, double) override {}
    void ReportEvent(const std::string&, const std::string&, std::int64_t) override {}
    void ReportEvent(const std::string&, const EventArgs&) override {}
    void Init(EventPlatform plat, const std::string& appId) override;

    void TrackAdRevenue(const Sdk::Analytics::AdjustAdRevenue& revenue);

    // The attribution callback: "Channel_Adjust" with the seven attribution keys.
    static void HandlerAdjustAttribution(const std::optional<Sdk::Analytics::AdjustAttribution>& attribution);

private:
    void GetAttribution();

    Engine::Ref<Engine::GameObject> m_AdjustGameObj;
    Engine::Ref<Sdk::Analytics::AdjustBehaviour> m_Adjust;
    SdkCallGuard m_Guard;
};
