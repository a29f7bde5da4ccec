/*
 * Fills an ad unit's names from enum values and turns names back into enum values, stopping with
 * an exception at a name it cannot place.
 */
#include "SdkAdapter/Ads/AdConfig.h"

#include <stdexcept>

namespace
{

template <typename E>
E Parse(const std::string& name, std::optional<E> (*parse)(std::string_view), const char* what)
{
    // A value of 0 is a valid result, so the test is on the optional being filled, not on the
    // enum.
    if (std::optional<E> value = parse(name))
        return *value;
    throw std::invalid_argument(name.empty() ? std::string("Missing ") + what + " name."
                                             : "Requested value '" + name + "' was not found in " + what + ".");
}

} // namespace

AdConfig::AdConfig(AdPlatform plat, AdType type, std::string scene, std::string unit, int adPriority)
    : platformName(EnumName(plat)), adTypeName(EnumName(type)), sceneName(std::move(scene)), adUnit(std::move(unit)),
      priority(adPriority)
{
}

AdConfig::AdConfig(AdPlatform plat, AdType type, AdStrategy strategy, std::string scene, std::string unit,
                   int adPriority)
    : platformName(EnumName(plat)), adTypeName(EnumName(type)), adStrategyName(EnumName(strategy)),
      sceneName(std::move(scene)), adUnit(std::move(unit)), priority(adPriority)
{
    // Parsing the names just written keeps the enum fields in step with them. A value outside its
    // enum was named "Unknown" and throws here.
    OnLoaded();
}

void AdConfig::OnLoaded()
{
    m_AdType = Parse(adTypeName, &TryParseAdType, "AdType");
    m_AdPlatform = Parse(platformName, &TryParseAdPlatform, "AdPlatform");
    m_AdStrategy = Parse(adStrategyName, &TryParseAdStrategy, "AdStrategy");
}

std::string AdConfig::GetAdName() const
{
    // Reads the parsed strategy, so before OnLoaded even a unit named "Vesk" gets an "N" name.
    return (m_AdStrategy == AdStrategy::Vesk ? "V" : "N") + std::to_string(priority);
}
