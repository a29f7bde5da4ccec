/*
 * Supplies the interstitial's own steps for the base class's load cycle: RequestAd sends a load
 * whose answer comes back through Answer, ShowAd displays the ad that cycle stored, and
 * BookRevenue passes its paid impression to the adapter.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobInterstitial.h"

#include "Sdk/Ads/InterstitialAd.h"
#include "SdkAdapter/Ads/BaseAdapter/BaseStrategyAdapter.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

bool StrategyAdmobInterstitial::ShowAd()
{
    // Readiness also means an ad is held for the cast below. A true result says Show was called,
    // not that the ad appeared: a failure is reported later.
    const bool ready = IsReady(true);
    if (ready)
        std::static_pointer_cast<Sdk::Ads::InterstitialAd>(m_Ad)->Show();
    return ready;
}

void StrategyAdmobInterstitial::RequestAd(int loadIndex)
{
    // The weak reference lets the unit be destroyed while a load is pending, and the copied
    // loadIndex ties the answer to this request.
    Sdk::Ads::InterstitialAd::Load(m_Config->adUnit, Sdk::Ads::AdRequest{},
                                   [unit = weak_from_this(), loadIndex](std::shared_ptr<Sdk::Ads::InterstitialAd> ad,
                                                                        std::optional<Sdk::Ads::LoadAdError> error)
                                   { Answer(unit, loadIndex, std::move(ad), std::move(error)); });
}

void StrategyAdmobInterstitial::AfterLoadFailedHook(int code, const std::string& message)
{
    AdsLog::Log("[OnAdFailedToLoad] Code = " + std::to_string(code));
    AdsLog::Log("[OnAdFailedToLoad] Message = " + message);
}

std::string StrategyAdmobInterstitial::ReadyLine(bool ready) const
{
    return "ad : " + UnitArgs() + " ready : " + AdsLog::Bool(ready) +
           ", strategy = " + std::string(EnumName(m_Config->strategy()));
}

std::string StrategyAdmobInterstitial::ShowFailedLine(const std::string& message) const
{
    return "ad show failed " + message + " :" + UnitArgs();
}

void StrategyAdmobInterstitial::BookRevenue(double value, const std::string& currency, const std::string& mediation,
                                            const std::string& precision)
{
    // With no owner left or no subscriber, the impression is not passed on.
    if (auto owner = adapter.lock(); owner && !owner->OnStrategyAdRevenue.empty())
        owner->OnStrategyAdRevenue.Invoke(value, currency, AdPlatform::Admob, mediation, precision, "Interstitial",
                                          m_Config->adUnit, AdType::Interstitial);
}
