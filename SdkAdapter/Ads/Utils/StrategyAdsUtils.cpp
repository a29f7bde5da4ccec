/*
 * Sorts ad units into the lists that the strategy's adapters are built over, by platform,
 * strategy, type and priority. FormatAdmobAdConfigs is the top step: it either splits the
 * interstitials through GetInter2Queue or groups all units by strategy. The lists share their
 * AdConfig objects with the configuration, so a change made to a unit here is seen there too.
 */
#include "SdkAdapter/Ads/Utils/StrategyAdsUtils.h"

#include <algorithm>

namespace
{

void SortByPriority(AdConfigList& list)
{
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->priority < b->priority; });
}

} // namespace

AdConfigList StrategyAdsUtils::GetAdConfigs(const AdPlatformConfig& config, AdPlatform platform, AdStrategy strategy)
{
    AdConfigList list;
    if (config.platform() != platform)
        return list;
    for (const std::shared_ptr<AdConfig>& ad : config.adConfigs)
        if (ad->strategy() == strategy)
            list.push_back(ad);
    SortByPriority(list);
    return list;
}

AdConfigList StrategyAdsUtils::GetAdConfigs(const AdPlatformConfig& config, AdPlatform platform, AdType type)
{
    AdConfigList list;
    if (config.platform() != platform)
        return list;
    for (const std::shared_ptr<AdConfig>& ad : config.adConfigs)
        if (ad->adType() == type)
            list.push_back(ad);
    return list;
}

std::pair<AdConfigList, AdConfigList> StrategyAdsUtils::GetInter2Queue(const AdPlatformConfig& config,
                                                                       AdPlatform platform, AdLoadStrategy loadStrategy)
{
    // Only the A flag is tested, so when both flags are set the A split applies.
    const bool queueA = AdLoadStrategyExtensions::HasStrategy(loadStrategy, AdLoadStrategy::Inter2QueueA);
    std::pair<AdConfigList, AdConfigList> queues;
    for (const std::shared_ptr<AdConfig>& ad : GetAdConfigs(config, platform, AdType::Interstitial))
    {
        if (ad->strategy() == AdStrategy::Vesk)
        {
            // With the A flag, priorities 0 and 1 go to the first queue and 2 and up to the
            // second; without it, 0 and 2 go first while 1 and 3 go second.
            const bool inA = ad->priority == 0 || ad->priority == (queueA ? 1 : 2);
            (inA ? queues.first : queues.second).push_back(ad);
        }
        else if (ad->strategy() == AdStrategy::Normal)
        {
            ad->adStrategyName = "Vesk";
            // Priority 3 belongs to the second queue under either flag, so a repeated call puts
            // this unit in the same queue again.
            ad->priority = 3;
            ad->OnLoaded();
            queues.second.push_back(ad);
        }
    }
    return queues;
}

std::vector<AdConfigList> StrategyAdsUtils::FormatAdmobAdConfigs(const AdPlatformConfig& config, AdPlatform platform,
                                                                 AdLoadStrategy loadStrategy)
{
    std::vector<AdConfigList> lists;
    if (AdLoadStrategyExtensions::HasStrategy(loadStrategy, AdLoadStrategy::Inter2QueueA) ||
        AdLoadStrategyExtensions::HasStrategy(loadStrategy, AdLoadStrategy::Inter2QueueB))
    {
        auto [queueA, queueB] = GetInter2Queue(config, platform, loadStrategy);
        AdConfigList others;
        // Rewards are not split by priority: the Vesk ones join the first queue and the rest form
        // a list of their own.
        for (const std::shared_ptr<AdConfig>& ad : GetAdConfigs(config, platform, AdType::Reward))
            (ad->strategy() == AdStrategy::Vesk ? queueA : others).push_back(ad);
        lists = {std::move(queueA), std::move(others), std::move(queueB)};
    }
    else
        lists = {GetAdConfigs(config, platform, AdStrategy::Vesk),
                 GetAdConfigs(config, platform, AdStrategy::Normal),
                 {},
                 {}};
    // The first queue needs this because its rewards were appended after its interstitials.
    // Interstitials 0, 1 followed by rewards 0, 1 become interstitial 0, reward 0, interstitial 1,
    // reward 1.
    for (AdConfigList& list : lists)
        SortByPriority(list);
    return lists;
}
