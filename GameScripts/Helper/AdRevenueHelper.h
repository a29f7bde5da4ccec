#pragma once
// The ad facade's revenue milestones: the install's lifetime ad value against the per-country thresholds of
// remote configuration (top 10 % to top 50 %), once on the install day and once for the lifetime, and the 3rd to
// 8th ad shown on the install day. Each milestone goes to Firebase, Facebook and the attribution service at most
// once per install; its flag is saved encrypted ("user_revenue_sended_<N>", with "_fd" for the install day).
// Main thread only.
class AdRevenueHelper
{
public:
    static constexpr const char* kShowAdsCountKey = "show_ads_count";

    static void LogFirstDayAdLtvEvents(double allLtv);
    static void LogAdLtvEvents(double allLtv);
    static void LogShowAdCount();
};
