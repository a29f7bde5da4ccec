#pragma once
// The analytics share of booking a paid impression, common to both ad managers: the attribution record (source
// "admob_sdk" for AdMob and TradPlus, "applovin_max_sdk" for MAX) through the Adjust adapter when one runs,
// "ad_impression_revenue" to Firebase (mirrored to ThinkingData), and the social SDK's "AdImpression". Main thread.
#include "SdkAdapter/Ads/AdDefine.h"

#include <string>

class AdRevenueReport
{
public:
    static void Report(double value, const std::string& currency, AdPlatform adPlatform, const std::string& mediation,
                       const std::string& precision, const std::string& format, const std::string& adUnit);
};
