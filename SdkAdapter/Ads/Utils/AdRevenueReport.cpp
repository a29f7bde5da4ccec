/*
 * Sends one paid impression to three services in a fixed order: attribution, then Firebase, then
 * the social SDK. It keeps no state and tests for no duplicates, so a second call with the same
 * values books the impression again. The platform decides only whether and under which source the
 * attribution step runs.
 */
#include "SdkAdapter/Ads/Utils/AdRevenueReport.h"

#include "Engine/Core/Debug.h"
#include "Sdk/Analytics/AdjustTypes.h"
#include "Sdk/Analytics/FacebookSdk.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/EventReports/AdjustAdapter.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

void AdRevenueReport::Report(double value, const std::string& currency, AdPlatform adPlatform,
                             const std::string& mediation, const std::string& precision, const std::string& format,
                             const std::string& adUnit)
{
    const char* source = adPlatform == AdPlatform::Max                                           ? "applovin_max_sdk"
                         : adPlatform == AdPlatform::Admob || adPlatform == AdPlatform::TradPlus ? "admob_sdk"
                                                                                                 : nullptr;
    // A platform outside the three named above leaves the source null and skips attribution only;
    // the two events below still go out.
    if (source)
    {
        Sdk::Analytics::AdjustAdRevenue revenue(source);
        revenue.setRevenue(value, currency);
        // The cast gives null both when no adapter is found and when it is of another type, and
        // the record is then dropped.
        if (auto* adjust =
                dynamic_cast<AdjustAdapter*>(EventReportMgr::S()->GetEventReportAdapter(EventPlatform::Adjust)))
            adjust->TrackAdRevenue(revenue);
    }
    EventReportMgr::S()->ReportEvent(AdReportEvents::ad_impression_revenue,
                                     MakeEventArgs({{"value", value},
                                                    {"currency", currency},
                                                    {"adNetwork", mediation},
                                                    {"precisionType", precision},
                                                    {"format", format},
                                                    {"adUnit", adUnit}}),
                                     EventPlatform::Firebase, false);
    // By this point the other two reports have been made, so an exception caught here costs only
    // the social event.
    try
    {
        Sdk::Analytics::FacebookSdk::LogAppEvent("AdImpression", static_cast<float>(value),
                                                 nlohmann::ordered_json{{"fb_currency", currency}});
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("[AdsMgr]:facebook ad impression error: ") + e.what());
    }
}
