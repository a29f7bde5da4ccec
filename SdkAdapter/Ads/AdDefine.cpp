/*
 * Translates the ad enums to text and back through one constant table per enum. The public
 * overloads only choose the table; two templates do the search, so both directions agree on the
 * spelling. Nothing here changes at run time.
 */
#include "SdkAdapter/Ads/AdDefine.h"

#include <array>
#include <utility>

namespace
{

// Scans the table in order and returns a view of a string literal, which stays valid for the whole
// run. A value without a row gives "Unknown" instead of failing.
template <typename E, std::size_t N>
std::string_view NameIn(const std::array<std::pair<E, std::string_view>, N>& names, E value)
{
    for (const auto& [named, name] : names)
        if (named == value)
            return name;
    return "Unknown";
}

// The comparison is exact: "Max" gives AdPlatform::Max, while "max" gives nothing.
template <typename E, std::size_t N>
std::optional<E> ParseIn(const std::array<std::pair<E, std::string_view>, N>& names, std::string_view name)
{
    for (const auto& [value, named] : names)
        if (named == name)
            return value;
    return std::nullopt;
}

// A new enumerator needs a row here and a larger array size; without the row it prints as
// "Unknown" and its name does not parse.
constexpr std::array<std::pair<AdType, std::string_view>, 4> kAdTypes{{{AdType::All, "All"},
                                                                       {AdType::Banner, "Banner"},
                                                                       {AdType::Interstitial, "Interstitial"},
                                                                       {AdType::Reward, "Reward"}}};
constexpr std::array<std::pair<AdPlatform, std::string_view>, 3> kAdPlatforms{
    {{AdPlatform::Admob, "Admob"}, {AdPlatform::TradPlus, "TradPlus"}, {AdPlatform::Max, "Max"}}};
// Used for naming only; this enum has no parser.
constexpr std::array<std::pair<AdShowStrategy, std::string_view>, 2> kShowStrategies{
    {{AdShowStrategy::Priority, "Priority"}, {AdShowStrategy::PlatformRate, "PlatformRate"}}};
constexpr std::array<std::pair<AdStrategy, std::string_view>, 2> kStrategies{
    {{AdStrategy::Normal, "Normal"}, {AdStrategy::Vesk, "Vesk"}}};

} // namespace

std::string_view EnumName(AdType value)
{
    return NameIn(kAdTypes, value);
}

std::string_view EnumName(AdPlatform value)
{
    return NameIn(kAdPlatforms, value);
}

std::string_view EnumName(AdShowStrategy value)
{
    return NameIn(kShowStrategies, value);
}

std::string_view EnumName(AdStrategy value)
{
    return NameIn(kStrategies, value);
}

std::optional<AdType> TryParseAdType(std::string_view name)
{
    return ParseIn(kAdTypes, name);
}

std::optional<AdPlatform> TryParseAdPlatform(std::string_view name)
{
    return ParseIn(kAdPlatforms, name);
}

std::optional<AdStrategy> TryParseAdStrategy(std::string_view name)
{
    return ParseIn(kStrategies, name);
}
