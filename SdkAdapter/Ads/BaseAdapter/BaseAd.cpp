#include "SdkAdapter/Ads/BaseAdapter/BaseAd.h"

#include "SdkAdapter/Ads/StrategyAdsMgr.h"

#include <random>

void BaseAd::OnAdLoadSuccess()
{
    m_TryReloadCount = 0;
}

void BaseAd::OnAdLoadFailed()
{
    if (m_Config->strategy() == AdStrategy::Normal)
        TryAdReload();
}

void BaseAd::OnAdClose()
{
    if (m_Config->strategy() == AdStrategy::Normal)
        LoadAd();
}

void BaseAd::UpdateSimple()
{
    static thread_local std::mt19937 random{std::random_device{}()};
    sendEvent = std::uniform_real_distribution<double>(0.0, 1.0)(random) <= StrategyAdsMgr::SimpleEventPercentage;
}
