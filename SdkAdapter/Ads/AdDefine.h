#pragma once
// The ad layer's shared enums. They are stored and compared as integers and written by name (EnumName, which the
// log helpers pick up); the configuration names them exactly, case-sensitively (TryParse).
#include <optional>
#include <string>
#include <string_view>

enum class AdType
{
    All = 0,
    Banner = 1,
    Interstitial = 2,
    Reward = 3,
};

enum class AdPlatform
{
    Admob = 0,
    TradPlus = 1,
    Max = 2,
};

enum class AdShowStrategy
{
    Priority = 0,
    PlatformRate = 1,
};

// The strategy an ad unit belongs to; also selects the strategy class.
enum class AdStrategy
{
    Normal = 0,
    Vesk = 1,
};

std::string_view EnumName(AdType value);
std::string_view EnumName(AdPlatform value);
std::string_view EnumName(AdShowStrategy value);
std::string_view EnumName(AdStrategy value);

std::optional<AdType> TryParseAdType(std::string_view name);
std::optional<AdPlatform> TryParseAdPlatform(std::string_view name);
std::optional<AdStrategy> TryParseAdStrategy(std::string_view name);
