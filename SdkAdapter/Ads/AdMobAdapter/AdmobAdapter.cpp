/*
 * Starts the AdMob SDK once for the platform configuration it is given, then builds an ad unit per
 * InitAd call.
 */
#include "SdkAdapter/Ads/AdMobAdapter/AdmobAdapter.h"

#include "Sdk/Ads/MobileAds.h"
#include "SdkAdapter/Ads/AdMobAdapter/AdmobBanner.h"
#include "SdkAdapter/Ads/AdMobAdapter/AdmobInterstitial.h"
#include "SdkAdapter/Ads/AdMobAdapter/AdmobReward.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

void AdmobAdapter::Init(std::shared_ptr<AdPlatformConfig> config)
{
    // A repeated call returns before the assignment, so the first configuration stays in force.
    if (inited)
        return;
    m_Config = std::move(config);
    Sdk::Ads::MobileAds::Initialize(
        [](const Sdk::Ads::InitializationStatus& status)
        {
            for (const auto& [name, adapter] : status.getAdapterStatusMap())
                AdsLog::Log("Adapter: " + name +
                            (adapter.InitializationState == Sdk::Ads::AdapterStatus::State::Ready ? " is initialized."
                                                                                                  : " not ready."));
        });
    // Set as soon as the start was requested, not when the SDK answers; the callback above
    // captures nothing and only logs.
    inited = true;
    AdsLog::Log("init ad platform " + std::string(EnumName(m_Config->platform())) + " " + m_Config->appId);
}

void AdmobAdapter::InitAd(std::shared_ptr<AdConfig> config)
{
    // The template arguments are the unit classes for rewarded, interstitial and banner ads, in
    // that order.
    MakeAd<AdmobReward, AdmobInterstitial, AdmobBanner>(std::move(config));
}
