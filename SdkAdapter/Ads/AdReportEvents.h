/*
 * Gathers fixed strings for ad reporting as compile-time constants, with no state of its own. The
 * ad units pass them to their reporting and revenue helpers.
 */
#pragma once
// The ad layer's analytics vocabulary: event names of the facade and the ad units, and the "format" values.
class AdReportEvents
{
public:
    // The text on the right is what callers pass on, so changing it changes the reported name,
    // while renaming a constant does not.
    static constexpr const char* game_reward_ad_show = "game_reward_ad_show";
    static constexpr const char* game_interstitial_ad_show = "game_interstitial_ad_show";
    static constexpr const char* game_inter_replace_prepare = "game_inter_replace_prepare";
    static constexpr const char* game_inter_replace_show = "game_inter_replace_show";
    static constexpr const char* ad_impression_revenue = "ad_impression_revenue";
    static constexpr const char* ad_all_show_failed = "ad_all_show_failed";
    static constexpr const char* ad_reload_failed_max = "ad_reload_failed_max";
    // Sent by a full-screen unit once its request is issued; success or failure follows, and a
    // time-out counts as failure.
    static constexpr const char* ad_load_prepare = "ad_load_prepare";
    static constexpr const char* ad_load_success = "ad_load_success";
    static constexpr const char* ad_load_failed = "ad_load_failed";
    static constexpr const char* ad_show_failed = "ad_show_failed";
    static constexpr const char* ad_show_succcss = "ad_show_success";
    static constexpr const char* InterstitialAd = "Interstitial";
    static constexpr const char* RewardedAd = "Reward";
    // AdmobBanner passes this as the format when it books revenue.
    static constexpr const char* BannerAd = "Banner";
};
