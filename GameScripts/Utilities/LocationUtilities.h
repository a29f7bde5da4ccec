#pragma once
// The player's country code, from the first source that answers: in a release build the cached IP-lookup reply
// ("countryCode"), the mobile network, the device locale; in a debug build the device locale; then the system
// region. Never null.
// Decisions:
// - A cached reply that does not parse as a JSON object reads as no cache.
// - The Android sources are the framework's AndroidNativeHelper (errors caught there, answered as "").
// - The system region is the country part of the current culture's name ("en-US" gives "US"), and "IV" (the
//   invariant region) when the culture names none.
#include <string>

namespace GameScripts::Core::Utilities
{

class LocationUtilities
{
public:
    LocationUtilities() = default;

    static std::string GetCountyCode();
    // The cached reply's "countryCode" as the service wrote it, "" when there is none.
    static std::string CachedIpCountryCode();

private:
    static std::string GetCountryFromSim();
    static std::string GetCountryFormResources();
    static std::string SystemRegionName();
};

} // namespace GameScripts::Core::Utilities
