/*
 * Runs one AdMob banner through a view that the first ShowAd creates and later calls reuse.
 * CreateView subscribes to the view's events and then starts the load. Each event is passed to the
 * main thread, where it reaches the load, show or revenue handlers. HideAd keeps the view, while
 * DestroyAd drops it so that the next ShowAd builds a new one.
 */
#include "SdkAdapter/Ads/AdMobAdapter/AdmobBanner.h"

#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

#include <algorithm>

namespace
{

// The anchored adaptive height of a banner of that width: 50/320 of it, from 50 to 90.
int AdaptiveHeight(int width)
{
    // Integer arithmetic: width 360 gives 18000 / 320 = 56, width 300 gives 46 and is raised to
    // 50, and width 640 gives 100 and is cut to 90.
    return std::clamp(width * 50 / 320, 50, 90);
}

} // namespace

AdmobBanner::~AdmobBanner()
{
    if (m_BannerView)
        m_BannerView->Destroy();
}

void AdmobBanner::Init(std::shared_ptr<AdConfig> config)
{
    m_Config = std::move(config);
    AdsLog::Log("init ad config: " + UnitArgs());
}

void AdmobBanner::LoadAd()
{
    // No request is made here; loading starts in CreateView.
    AdsLog::Log("load ad: " + UnitArgs());
}

bool AdmobBanner::ShowAd()
{
    AdsLog::Log("show ad: " + UnitArgs());
    if (!m_BannerView)
        CreateView();
    m_BannerView->Show();
    return true;
}

void AdmobBanner::CreateView()
{
    // The height is only logged; Create receives the width.
    AdsLog::Log("banner_size:" + std::to_string(AdaptiveHeight(kPortraitWidth)));
    m_BannerView =
        Sdk::Ads::BannerView::Create(m_Config->adUnit, kPortraitWidth, Sdk::Ads::BannerView::AdPosition::Bottom);
    // The handlers hold the unit weakly, since the unit owns the view and a strong pointer stored
    // in the view's events would form a cycle.
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    m_BannerView->OnBannerAdLoaded += [unit]
    {
        OnMain<AdmobBanner>(unit,
                            [](AdmobBanner& self)
                            {
                                AdsLog::Log(self.PlatformAndType() + " load success!");
                                self.OnAdLoadSuccess();
                            });
    };
    m_BannerView->OnBannerAdLoadFailed += [unit](const Sdk::Ads::LoadAdError& error)
    {
        // The message text is copied into the work item, because the error reference need not
        // outlive the callback.
        OnMain<AdmobBanner>(unit,
                            [message = error.GetMessage()](AdmobBanner& self)
                            {
                                AdsLog::Log(self.PlatformAndType() + " load failed:" + message);
                                self.OnAdLoadFailed();
                            });
    };
    m_BannerView->OnAdImpressionRecorded += [unit]
    {
        OnMain<AdmobBanner>(unit,
                            [](AdmobBanner& self)
                            {
                                AdsLog::Log(self.PlatformAndType() + " show!");
                                self.OnAdShowEvent();
                                self.OnAdShow();
                            });
    };
    m_BannerView->OnAdPaid += [unit](const Sdk::Ads::AdValue& value)
    { OnMain<AdmobBanner>(unit, [value](AdmobBanner& self) { self.OnPaid(value); }); };
    // Comes after the subscriptions so that no answer to this load can be missed.
    m_BannerView->LoadAd(Sdk::Ads::AdRequest{});
}

void AdmobBanner::OnPaid(const Sdk::Ads::AdValue& value)
{
    // This runs later on the main thread, when DestroyAd may already have cleared the view;
    // "default" then stands in for the adapter name.
    const std::string mediation =
        m_BannerView ? m_BannerView->GetResponseInfo().GetMediationAdapterClassName() : "default";
    BookAdmobPaid(value, mediation, AdReportEvents::BannerAd);
}

void AdmobBanner::HideAd()
{
    AdsLog::Log("hide ad :m_Config.adType=AdmobBanner,m_Config.adUnit=" + m_Config->adUnit);
    if (m_BannerView)
        m_BannerView->Hide();
}

void AdmobBanner::DestroyAd()
{
    if (m_BannerView)
        m_BannerView->Destroy();
    m_BannerView = nullptr;
}
