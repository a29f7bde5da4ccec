#pragma once
// One ad network of the ad configuration assets, with its ad units in the order they are created. The units are
// shared: the configuration grouping of the strategy path rewrites some of them in place (StrategyAdsUtils).
#include "SdkAdapter/Ads/AdConfig.h"

#include <memory>
#include <vector>

class AdPlatformConfig
{
public:
    bool enable = false;
    std::string platformName;
    std::string appId;
    int rate = 0;
    std::vector<std::shared_ptr<AdConfig>> adConfigs;

    AdPlatformConfig() = default;
    AdPlatformConfig(AdPlatform platform, std::string id);

    // Parses the network's name, then every unit's names (AdConfig::OnLoaded); throws on the first bad name. Null
    // entries of "adConfigs" are dropped.
    void OnLoaded();

    AdPlatform platform() const { return m_AdPlatform; }

    LUMO_JSON_FIELDS(enable, platformName, appId, rate, adConfigs)

private:
    AdPlatform m_AdPlatform = AdPlatform::Admob;
};
