#pragma once
// One ad unit of the ad configuration assets: its network, format, strategy, placement, unit id and priority, as
// JSON members of those names. OnLoaded turns the three names into enum values; until then they are 0 (All,
// Admob, Normal). A name that is missing or names no value (case-sensitive) stops the parse with an
// std::invalid_argument; the values after it keep what they had.
#include "LumoFramework/Scripts/Tools/JsonHelper.h"
#include "SdkAdapter/Ads/AdDefine.h"

#include <string>

class AdConfig
{
public:
    std::string platformName;
    std::string adTypeName;
    std::string adStrategyName;
    std::string sceneName;
    std::string adUnit;
    int priority = 0;

    AdConfig() = default;
    // Names from the values; the strategy stays unnamed and nothing is parsed.
    AdConfig(AdPlatform plat, AdType type, std::string scene, std::string unit, int adPriority);
    // Names from the values, then parsed.
    AdConfig(AdPlatform plat, AdType type, AdStrategy strategy, std::string scene, std::string unit, int adPriority);

    void OnLoaded();
    // The tier name: "V" + priority for Vesk units, else "N" + priority.
    std::string GetAdName() const;

    AdType adType() const { return m_AdType; }
    AdPlatform platform() const { return m_AdPlatform; }
    AdStrategy strategy() const { return m_AdStrategy; }

    LUMO_JSON_FIELDS(platformName, adTypeName, adStrategyName, sceneName, adUnit, priority)

private:
    AdType m_AdType = AdType::All;
    AdPlatform m_AdPlatform = AdPlatform::Admob;
    AdStrategy m_AdStrategy = AdStrategy::Normal;
};
