/*
 * Builds the strategy path's events and passes them to the report manager through Send. The
 * LogEvent overloads narrow down to the one that takes a configuration and a map, which adds the
 * common parameters. The prepare and check events describe a group of ads instead of one unit, so
 * they build their own maps and carry a state text.
 */
#include "SdkAdapter/Ads/VeskAdEvent.h"

#include "Engine/Core/Application.h"
#include "SdkAdapter/Ads/Strategy/BaseAdStrategy.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

namespace
{

void Send(const std::string& evt, const EventArgs& args)
{
    EventReportMgr::S()->ReportEvent(evt, args, EventPlatform::Firebase, false);
}

} // namespace

void VeskAdEvent::LogEvent(const std::string& evt, const BaseAd& ad, int retry)
{
    // The ad must have a configuration, since it is dereferenced here.
    LogEvent(evt, *ad.adConfig(), retry);
}

void VeskAdEvent::LogEvent(const std::string& evt, const BaseAd& ad, int retry, const EventArgs& args)
{
    LogEvent(evt, *ad.adConfig(), retry, args);
}

void VeskAdEvent::LogEvent(const std::string& evt, const AdConfig& config, int retry)
{
    LogEvent(evt, config, retry, MakeEventArgs());
}

void VeskAdEvent::LogEvent(const std::string& evt, const AdConfig& config, int retry, const EventArgs& args)
{
    EventArgs sent = args ? args : MakeEventArgs();
    // The parameters go into the caller's own map, not a copy, so the caller sees them afterwards.
    // A key the caller had already set, such as "retry", keeps its position but takes the value
    // given here.
    AddCommonParams(*sent, config, retry);
    Send(evt, sent);
}

void VeskAdEvent::LogAdShowPrepare(BaseAdStrategy* strategy, AdType adType, const std::string& sceneName)
{
    Send(v_ad_show_prepare,
         MakeEventArgs({{"ad_type", std::string(EnumName(adType))},
                        {"net_state", GetNetworkType()},
                        {"ad_platform", std::string("Admob")},
                        {"ad_state", strategy ? strategy->GetAdState(adType, sceneName) : "strategy is null"}}));
}

void VeskAdEvent::LogAdCheck(AdType type, const std::vector<std::shared_ptr<BaseAd>>& ads)
{
    Send(v_ad_check, MakeEventArgs({{"ad_type", std::string(EnumName(type))},
                                    {"net_state", GetNetworkType()},
                                    {"ad_platform", std::string("Admob")},
                                    {"ad_state", FormatAdState(ads)}}));
}

std::string VeskAdEvent::FormatAdState(const std::vector<std::shared_ptr<BaseAd>>& ads)
{
    if (ads.empty())
        return "NoAds";
    std::string state;
    // Each ad adds one entry and the last comma stays. A ready Vesk ad of priority 0 whose unit id
    // ends in 123 gives "V_0_123_1,", and a loading Normal ad of priority 2 ending in 456 adds
    // "O_2_456_2,".
    for (const std::shared_ptr<BaseAd>& ad : ads)
        state += GetSortAdId(*ad->adConfig()) + "_" + std::to_string(ad->GetAdState()) + ",";
    return state;
}

void VeskAdEvent::AddCommonParams(EventArgMap& args, const AdConfig& config, int retry)
{
    args.Set("net_state", GetNetworkType());
    args.Set("ad_type", std::string(EnumName(config.adType())));
    args.Set("ad_id", config.adUnit);
    args.Set("ad_index", GetAdIndex(config));
    args.Set("ad_platform", std::string(EnumName(config.platform())));
    args.Set("retry", retry);
}

std::string VeskAdEvent::GetNetworkType()
{
    switch (Engine::Application::internetReachability())
    {
    case Engine::NetworkReachability::NotReachable:
        return "NotReachable";
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        return "Mobile";
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        return "Wifi";
    }
    // Reached only for a value that none of the cases names.
    return "Unknown";
}

std::string VeskAdEvent::GetAdIndex(const AdConfig& config)
{
    const std::string priority = std::to_string(config.priority);
    switch (config.strategy())
    {
    case AdStrategy::Vesk:
        return "V_" + priority;
    case AdStrategy::Normal:
        return "O_" + priority;
    }
    return "N_" + priority;
}

std::string VeskAdEvent::GetSortAdId(const AdConfig& config)
{
    const std::string& id = config.adUnit;
    // Ids of up to three characters are used whole. For a shorter one the unsigned subtraction
    // would wrap round to a huge position and substr would throw.
    return GetAdIndex(config) + "_" + (id.size() <= 3 ? id : id.substr(id.size() - 3));
}
