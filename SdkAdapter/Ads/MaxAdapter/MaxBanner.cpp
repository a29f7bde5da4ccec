/*
 * Drives one MAX banner through static SDK calls addressed by the unit id of its configuration.
 * The first LoadAd creates the banner, subscribes and requests an ad; the answers come back
 * through the handlers added in Subscribe, which report them and pass them to the base class.
 * ShowAd and HideAd do nothing until that first LoadAd has run, and they pair the banner's
 * visibility with its automatic refresh.
 */
#include "SdkAdapter/Ads/MaxAdapter/MaxBanner.h"

#include "Sdk/Ads/MaxSdk.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/AdsMgr.h"

namespace
{

using Sdk::Ads::MaxAdInfo;
using Sdk::Ads::MaxErrorInfo;

} // namespace

void MaxBanner::Init(std::shared_ptr<AdConfig> config)
{
    m_Config = std::move(config);
    AdsMgr::Log("init ad config: " + UnitArgs());
}

void MaxBanner::LoadAd()
{
    AdsMgr::Log("load ad: " + UnitArgs());
    // A second pass would create the banner again and add every handler twice, so that each load
    // and each payment would be reported double.
    if (m_HasLoaded)
        return;
    const std::string& unitId = m_Config->adUnit;
    Sdk::Ads::MaxSdk::CreateBanner(unitId, Sdk::Ads::MaxSdk::BannerPosition::BottomCenter);
    Sdk::Ads::MaxSdk::SetBannerExtraParameter(unitId, "adaptive_banner", "true");
    Sdk::Ads::MaxSdk::SetBannerBackgroundColor(unitId, 0.0f, 0.0f, 0.0f, 0.0f);
    // The handlers must be in place before LoadBanner, or an early answer would go unheard.
    Subscribe();
    Sdk::Ads::MaxSdk::LoadBanner(unitId);
    Report(AdReportEvents::ad_load_prepare, MakeEventArgs({{"adNetwork", std::string("max")},
                                                           {"format", std::string(AdReportEvents::BannerAd)},
                                                           {"adUnit", unitId}}));
    // Records that the banner was created and requested, not that an ad arrived; a failed load
    // leaves it true.
    m_HasLoaded = true;
}

void MaxBanner::Subscribe()
{
    // This callback set belongs to the banner format, not to one unit, so each handler is wrapped
    // in ForThisUnit.
    Sdk::Ads::MaxSdkCallbacks::Format& callbacks = Sdk::Ads::MaxSdkCallbacks::Banner();
    callbacks.OnAdLoadedEvent += ForThisUnit<MaxBanner, MaxAdInfo>(
        [](MaxBanner& self, const MaxAdInfo& info)
        {
            AdsMgr::Log(self.PlatformAndType() + " load success!");
            // A success names the network that filled the ad, so a NetworkName of "X" is reported
            // as "max_X"; the prepare and failure reports have no such network and say just "max".
            Report(AdReportEvents::ad_load_success, MakeEventArgs({{"adNetwork", "max_" + info.NetworkName},
                                                                   {"format", std::string(AdReportEvents::BannerAd)},
                                                                   {"adUnit", self.m_Config->adUnit}}));
            self.OnAdLoadSuccess();
        });
    callbacks.OnAdLoadFailedEvent += ForThisUnit<MaxBanner, MaxErrorInfo>(
        [](MaxBanner& self, const MaxErrorInfo& error)
        {
            AdsMgr::Log(self.PlatformAndType() + " load failed! error:" + error.Message);
            Report(AdReportEvents::ad_load_failed, MakeEventArgs({{"adNetwork", std::string("max")},
                                                                  {"format", std::string(AdReportEvents::BannerAd)},
                                                                  {"adUnit", self.m_Config->adUnit},
                                                                  {"msg", error.Message}}));
            self.OnAdLoadFailed();
        });
    callbacks.OnAdRevenuePaidEvent += ForThisUnit<MaxBanner, MaxAdInfo>(
        [](MaxBanner& self, const MaxAdInfo& info) { self.BookMaxRevenue(info, AdReportEvents::BannerAd); });
    callbacks.OnAdExpandedEvent +=
        ForThisUnit<MaxBanner, MaxAdInfo>([](MaxBanner&, const MaxAdInfo&) { AdsMgr::Log("max banner expand"); });
    callbacks.OnAdCollapsedEvent +=
        ForThisUnit<MaxBanner, MaxAdInfo>([](MaxBanner&, const MaxAdInfo&) { AdsMgr::Log("max banner collapse"); });
}

bool MaxBanner::ShowAd()
{
    // True means that the show was requested; the banner may still be waiting for its first ad.
    if (!m_HasLoaded)
        return false;
    AdsMgr::Log("show ad: " + UnitArgs());
    Sdk::Ads::MaxSdk::StartBannerAutoRefresh(m_Config->adUnit);
    Sdk::Ads::MaxSdk::ShowBanner(m_Config->adUnit);
    return true;
}

void MaxBanner::HideAd()
{
    if (!m_HasLoaded)
        return;
    Sdk::Ads::MaxSdk::HideBanner(m_Config->adUnit);
    // Stops the refresh that ShowAd started, so a hidden banner does not go on requesting ads.
    Sdk::Ads::MaxSdk::StopBannerAutoRefresh(m_Config->adUnit);
}

void MaxBanner::DestroyAd()
{
    Sdk::Ads::MaxSdk::DestroyBanner(m_Config->adUnit);
}
