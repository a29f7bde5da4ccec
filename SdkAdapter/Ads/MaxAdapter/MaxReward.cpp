/*
 * Binds the shared full-screen cycle to the SDK's rewarded calls and carries the reward from grant
 * to close. ShowAd clears m_CanReward, the reward callback sets it, and OnAdClose hands it to the
 * pending request before clearing it again.
 */
#include "SdkAdapter/Ads/MaxAdapter/MaxReward.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "Sdk/Ads/MaxSdk.h"
#include "SdkAdapter/Ads/AdReportEvents.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

void MaxReward::Init(std::shared_ptr<AdConfig> config)
{
    MaxFullScreenAd::Init(std::move(config));
    // Inside this class the plain name MaxReward means the unit, so the SDK's reward type is
    // written with its namespace.
    Callbacks().OnAdReceivedRewardEvent += ForThisUnit<MaxReward, Sdk::Ads::MaxReward, Sdk::Ads::MaxAdInfo>(
        [](MaxReward& self, const Sdk::Ads::MaxReward&, const Sdk::Ads::MaxAdInfo&) { self.m_CanReward = true; });
}

Sdk::Ads::MaxSdkCallbacks::Format& MaxReward::Callbacks() const
{
    return Sdk::Ads::MaxSdkCallbacks::Rewarded();
}

void MaxReward::RequestAd()
{
    Sdk::Ads::MaxSdk::LoadRewardedAd(m_Config->adUnit);
}

bool MaxReward::SdkReady() const
{
    return Sdk::Ads::MaxSdk::IsRewardedAdReady(m_Config->adUnit);
}

bool MaxReward::ShowAd()
{
    if (!IsReady(true))
        return false;
    // Must precede the SDK call, so that a grant from an earlier show cannot count for this one.
    m_CanReward = false;
    Sdk::Ads::MaxSdk::ShowRewardedAd(m_Config->adUnit);
    AdsMgr::Log("show ad :" + UnitArgs());
    return true;
}

std::string MaxReward::LoadSuccessLine() const
{
    return "ad load success:" + UnitArgs();
}

void MaxReward::ReadyChecked(bool ready)
{
    AdsMgr::Log("ad : " + UnitArgs() + " ready : " + AdsLog::Bool(ready) + " ");
}

void MaxReward::OnDisplayed(const Sdk::Ads::MaxAdInfo& info)
{
    AdsMgr::Log("ad open:" + UnitArgs());
    ReportShowSuccess(info);
    OnAdShow();
}

void MaxReward::OnDisplayFailed(const Sdk::Ads::MaxErrorInfo& error)
{
    // LoadAd also zeroes m_ReadyTime, so the ad that failed to show no longer counts as ready.
    LoadAd();
    Lumo::Log::e("ad show failed: " + PlatformAndType() + " :" + error.Message, Lumo::Log::LogFlag::Error);
    Report(AdReportEvents::ad_show_failed,
           MakeEventArgs({{"platform", std::string("max")}, {"type", std::string("reward")}, {"msg", error.Message}}));
}

void MaxReward::OnAdClose()
{
    AdsMgr::Log("ad close " + PlatformAndType() + " reward state: " + AdsLog::Bool(m_CanReward));
    // Completed with false when the ad closed without a grant, so the request is answered either
    // way. This runs before the flag is cleared and before the base class handles the close.
    CompletePendingReward(m_CanReward);
    m_CanReward = false;
    MaxFullScreenAd::OnAdClose();
}
