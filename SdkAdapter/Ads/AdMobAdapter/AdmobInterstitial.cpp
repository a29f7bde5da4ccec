/*
 * Requests and shows interstitials for the shared full-screen logic and supplies its log texts.
 */
#include "SdkAdapter/Ads/AdMobAdapter/AdmobInterstitial.h"

#include "Sdk/Ads/InterstitialAd.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

void AdmobInterstitial::RequestAd(int loadIndex)
{
    // The SDK keeps the callback until it answers; a weak pointer lets the unit be destroyed
    // meanwhile.
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    Sdk::Ads::InterstitialAd::Load(
        m_Config->adUnit, Sdk::Ads::AdRequest{},
        [unit, loadIndex](std::shared_ptr<Sdk::Ads::InterstitialAd> ad, std::optional<Sdk::Ads::LoadAdError> error)
        { Answer(unit, loadIndex, std::move(ad), std::move(error)); });
}

bool AdmobInterstitial::ShowAd()
{
    // Empty before a load has succeeded and after the ad was dropped.
    if (!m_Ad)
        return false;
    // The downcast holds because m_Ad is filled from the answers to RequestAd, which deliver an
    // InterstitialAd.
    std::static_pointer_cast<Sdk::Ads::InterstitialAd>(m_Ad)->Show();
    AdsLog::Log("show ad :" + UnitArgs());
    return true;
}

std::string AdmobInterstitial::LoadSuccessLine() const
{
    return "ad load success :" + UnitArgs();
}

std::string AdmobInterstitial::ReadyLine(bool ready) const
{
    return "ad : " + UnitArgs() + " ready : " + AdsLog::Bool(ready);
}

std::string AdmobInterstitial::ImpressionLine() const
{
    return "ad show " + PlatformAndType();
}

std::string AdmobInterstitial::CloseLine() const
{
    return "ad close: " + PlatformAndType();
}

std::string AdmobInterstitial::ShowFailedLine(const std::string& message) const
{
    return "ad show failed " + message + " :" + UnitArgs();
}
