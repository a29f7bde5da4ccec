/*
 * Binds the shared full-screen cycle to the SDK's interstitial calls. ShowAd only asks the SDK to
 * show; the display and close events arrive later through the handlers added by the base Init, and
 * OnDisplayed and OnHidden pass them on.
 */
#include "SdkAdapter/Ads/MaxAdapter/MaxInterstitial.h"

#include "Sdk/Ads/MaxSdk.h"
#include "SdkAdapter/Ads/AdsMgr.h"

Sdk::Ads::MaxSdkCallbacks::Format& MaxInterstitial::Callbacks() const
{
    return Sdk::Ads::MaxSdkCallbacks::Interstitial();
}

void MaxInterstitial::RequestAd()
{
    Sdk::Ads::MaxSdk::LoadInterstitial(m_Config->adUnit);
}

bool MaxInterstitial::SdkReady() const
{
    return Sdk::Ads::MaxSdk::IsInterstitialReady(m_Config->adUnit);
}

bool MaxInterstitial::ShowAd()
{
    AdsMgr::Log("show ad :" + UnitArgs());
    // A false result may already have started a reload through IsReady, so the caller need not
    // request one.
    const bool ready = IsReady(true);
    if (ready)
        Sdk::Ads::MaxSdk::ShowInterstitial(m_Config->adUnit);
    return ready;
}

std::string MaxInterstitial::LoadSuccessLine() const
{
    return "ad load success :" + UnitArgs();
}

void MaxInterstitial::OnDisplayed(const Sdk::Ads::MaxAdInfo& info)
{
    AdsMgr::Log("ad show " + PlatformAndType());
    // Reported here rather than in ShowAd, since only the display callback confirms the show and
    // names the network.
    ReportShowSuccess(info);
    OnAdShowEvent();
    OnAdShow();
}

void MaxInterstitial::OnHidden()
{
    AdsMgr::Log("ad close: " + PlatformAndType());
    OnAdClose();
}
