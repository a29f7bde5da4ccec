#pragma once
// The strategy path's own analytics: the v_ad_* events with their common parameters, the short ad identifiers and
// the ad-state codes every strategy unit reports. All events go to Firebase through the event-report manager,
// without the game's common parameters. Main thread.
#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"
#include "SdkAdapter/EventReports/EventArgs.h"

#include <memory>
#include <string>
#include <vector>

class BaseAdStrategy;

class VeskAdEvent
{
public:
    static constexpr const char* v_ad_load_start = "v_ad_load_start";
    static constexpr const char* v_ad_load_succeed = "v_ad_load_succeed";
    static constexpr const char* v_ad_load_failed = "v_ad_load_failed";
    static constexpr const char* v_ad_load_timeout = "v_ad_load_timeout";
    static constexpr const char* v_ad_show_prepare = "v_ad_show_prepare";
    static constexpr const char* v_ad_show = "v_ad_show";
    static constexpr const char* v_ad_close = "v_ad_close";
    static constexpr const char* v_ad_rewarded = "v_ad_rewarded";
    static constexpr const char* v_ad_check = "v_ad_check";

    static constexpr int AdStateUnknown = 0;
    static constexpr int AdStateReady = 1;
    static constexpr int AdStateLoading = 2;
    static constexpr int AdStateLoadTimeOut = 3;
    static constexpr int AdStateLoadFailed = 4;
    static constexpr int AdStateCantShow = 5;
    static constexpr int AdStateTimeOut = 6;
    static constexpr int AdStateNotReady = 7;

    static void LogEvent(const std::string& evt, const BaseAd& ad, int retry);
    static void LogEvent(const std::string& evt, const BaseAd& ad, int retry, const EventArgs& args);
    static void LogEvent(const std::string& evt, const AdConfig& config, int retry);
    static void LogEvent(const std::string& evt, const AdConfig& config, int retry, const EventArgs& args);
    // "v_ad_show_prepare" with the strategy's state of the placement ("strategy is null" without one).
    static void LogAdShowPrepare(BaseAdStrategy* strategy, AdType adType, const std::string& sceneName);
    static void LogAdCheck(AdType type, const std::vector<std::shared_ptr<BaseAd>>& ads);
    // "NoAds", or per ad GetSortAdId + "_" + its state code + ",".
    static std::string FormatAdState(const std::vector<std::shared_ptr<BaseAd>>& ads);

    static void AddCommonParams(EventArgMap& args, const AdConfig& config, int retry);
    static std::string GetNetworkType();
    // "V_{priority}" (Vesk), "O_{priority}" (Normal), "N_{priority}" (any other strategy).
    static std::string GetAdIndex(const AdConfig& config);
    // GetAdIndex + "_" + the last three characters of the unit id.
    static std::string GetSortAdId(const AdConfig& config);
};
