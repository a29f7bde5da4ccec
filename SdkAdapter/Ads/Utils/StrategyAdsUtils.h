#pragma once
// How the strategy path groups one platform's ad-unit configurations into the lists its adapters are built over.
// Sorting by priority is ascending and stable (the configuration order decides among equal priorities).
#include "SdkAdapter/Ads/AdPlatformConfig.h"
#include "SdkAdapter/Ads/AdStrategyInfo.h"

#include <memory>
#include <utility>
#include <vector>

using AdConfigList = std::vector<std::shared_ptr<AdConfig>>;

class StrategyAdsUtils
{
public:
    // The configurations of that strategy, sorted by priority; empty on a platform mismatch.
    static AdConfigList GetAdConfigs(const AdPlatformConfig& config, AdPlatform platform, AdStrategy strategy);
    // The configurations of that type in configuration order; empty on a platform mismatch.
    static AdConfigList GetAdConfigs(const AdPlatformConfig& config, AdPlatform platform, AdType type);
    // Queues A and B of the interstitials; a normal interstitial is rewritten in place into a "V3" tier of B.
    static std::pair<AdConfigList, AdConfigList> GetInter2Queue(const AdPlatformConfig& config, AdPlatform platform,
                                                                AdLoadStrategy loadStrategy);
    // Lists 0 to 2 (three with a queue-splitting flag, else four with lists 2 and 3 empty), each sorted.
    static std::vector<AdConfigList> FormatAdmobAdConfigs(const AdPlatformConfig& config, AdPlatform platform,
                                                          AdLoadStrategy loadStrategy);
};
