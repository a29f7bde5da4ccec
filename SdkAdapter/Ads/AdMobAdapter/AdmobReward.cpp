/*
 * Requests and shows rewarded ads and carries the earned reward from the SDK callback to the close
 * of the ad. ShowAd clears the flag, the reward callback sets it on the main thread, and OnAdClose
 * hands it to the pending request and clears it again.
 */
#include "SdkAdapter/Ads/AdMobAdapter/AdmobReward.h"

#include "Sdk/Ads/RewardedAd.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

void AdmobReward::RequestAd(int loadIndex)
{
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    Sdk::Ads::RewardedAd::Load(
        m_Config->adUnit, Sdk::Ads::AdRequest{},
        [unit, loadIndex](std::shared_ptr<Sdk::Ads::RewardedAd> ad, std::optional<Sdk::Ads::LoadAdError> error)
        { Answer(unit, loadIndex, std::move(ad), std::move(error)); });
}

bool AdmobReward::ShowAd()
{
    if (!m_Ad)
        return false;
    // Cleared before showing so that a reward from an earlier show cannot count for this one.
    m_CanReward = false;
    const std::weak_ptr<BaseAd> unit = weak_from_this();
    std::static_pointer_cast<Sdk::Ads::RewardedAd>(m_Ad)->Show(
        [unit](Sdk::Ads::Reward)
        {
            OnMain(unit,
                   [](AdmobFullScreenAd& self)
                   {
                       // The weak pointer was taken from an AdmobReward, so the cast from the
                       // shared base is valid.
                       auto& reward = static_cast<AdmobReward&>(self);
                       AdsLog::Log("ad reward: " + reward.PlatformAndType() + " :" + reward.m_Config->adUnit);
                       reward.m_CanReward = true;
                   });
        });
    AdsLog::Log("show ad :" + UnitArgs());
    return true;
}

void AdmobReward::OnAdClose()
{
    AdsLog::Log("ad reward state " + PlatformAndType() + ": " + AdsLog::Bool(m_CanReward));
    // Must come before the reset below, or a request would complete without its reward. A show
    // closed early passes false.
    CompletePendingReward(m_CanReward);
    m_CanReward = false;
    AdmobFullScreenAd::OnAdClose();
}

std::string AdmobReward::LoadSuccessLine() const
{
    return "ad load success:" + UnitArgs();
}

std::string AdmobReward::ReadyLine(bool ready) const
{
    return "ad : " + UnitArgs() + " ready : " + AdsLog::Bool(ready) + " ";
}

std::string AdmobReward::ImpressionLine() const
{
    return "ad open:" + UnitArgs();
}

std::string AdmobReward::CloseLine() const
{
    return "ad close:" + UnitArgs();
}

std::string AdmobReward::ShowFailedLine(const std::string& message) const
{
    return "ad show failed " + message + " :" + PlatformAndType() + " :" + m_Config->adUnit;
}
