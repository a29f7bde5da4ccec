/*
 * Names an ad network from its enum value and, after loading, resolves its name and those of its
 * units.
 */
#include "SdkAdapter/Ads/AdPlatformConfig.h"

#include <algorithm>
#include <stdexcept>

AdPlatformConfig::AdPlatformConfig(AdPlatform platform, std::string id)
    : platformName(EnumName(platform)), appId(std::move(id))
{
}

void AdPlatformConfig::OnLoaded()
{
    std::optional<AdPlatform> platform = TryParseAdPlatform(platformName);
    if (!platform)
        throw std::invalid_argument("Requested value '" + platformName + "' was not found in AdPlatform.");
    m_AdPlatform = *platform;
    // Must precede the loop, which dereferences each entry.
    std::erase(adConfigs, nullptr);
    for (const std::shared_ptr<AdConfig>& config : adConfigs)
        config->OnLoaded();
}
