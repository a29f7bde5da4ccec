/*
 * Loads and shows rewarded ads through the base class's load cycle, carrying an earned reward from
 * the SDK callback to the main thread and on to OnAdReward.
 */
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobReward.h"

#include "Sdk/Ads/RewardedAd.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"
#include "SdkAdapter/Ads/Utils/AdsLog.h"

bool StrategyAdmobReward::ShowAd()
{
    // Only a missing ad is refused. True means Show was called; whether the ad appeared or a
    // reward was earned is reported later.
    if (!m_Ad)
        return false;
    std::static_pointer_cast<Sdk::Ads::RewardedAd>(m_Ad)->Show(
        [unit = weak_from_this()](const Sdk::Ads::Reward&)
        {
            // The unit is held weakly, so a reward that arrives after the unit is gone is dropped
            // without a log line or hook.
            OnMain(unit,
                   [](StrategyAdmobFullScreenAd& self)
                   {
                       // The cast holds because the weak reference was taken from this same
                       // StrategyAdmobReward.
                       auto& reward = static_cast<StrategyAdmobReward&>(self);
                       AdsLog::Log("ad reward: " + reward.PlatformAndType() + " :" + reward.m_Config->adUnit);
                       reward.OnAdReward(true);
                   });
        });
    AdsLog::Log("show ad :" + UnitArgs());
    return true;
}

void StrategyAdmobReward::RequestAd(int loadIndex)
{
    Sdk::Ads::RewardedAd::Load(m_Config->adUnit, Sdk::Ads::AdRequest{},
                               [unit = weak_from_this(), loadIndex](std::shared_ptr<Sdk::Ads::RewardedAd> ad,
                                                                    std::optional<Sdk::Ads::LoadAdError> error)
                               { Answer(unit, loadIndex, std::move(ad), std::move(error)); });
}

void StrategyAdmobReward::BeforeReplacingAd()
{
    AdsLog::Log("[Reward] 重新加载广告,销毁");
}

std::string StrategyAdmobReward::ReadyLine(bool ready) const
{
    return "ad : " + UnitArgs() + " ready : " + AdsLog::Bool(ready) + " ";
}

std::string StrategyAdmobReward::ShowFailedLine(const std::string& message) const
{
    return "ad show failed " + message + " :" + PlatformAndType() + " :" + m_Config->adUnit;
}

void StrategyAdmobReward::BookRevenue(double value, const std::string& currency, const std::string& mediation,
                                      const std::string& precision)
{
    // OnAdRevenue does its own posting to the main thread, and AdType::Reward selects the counter
    // it raises. No adapter is needed for this booking.
    StrategyAdsMgr::S()->OnAdRevenue(value, currency, AdPlatform::Admob, mediation, precision, "Reward",
                                     m_Config->adUnit, AdType::Reward);
}
