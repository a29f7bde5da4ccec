#pragma once
// How the simulated ad networks serve each ad unit, from the optional file "<data>/sdk/ads.json":
//   {"default": {<unit>}, "units": {"<ad unit id>": {<unit>}, ...}}
// where <unit> may hold
//   "fillRate"      0..1, the chance that a load fills (1)
//   "latencyMs"     how long a load takes to answer, on the SDK's thread (300)
//   "lateMs"        how long a "late" outcome takes to answer (35000, past the game's 30-second time-out)
//   "expirySeconds" how long a filled ad can be shown (3600)
//   "ecpmMicros"    revenue of one impression in micro-units of the currency (2000)
//   "currency"      ("USD"), "precision": "Unknown" | "Estimated" | "PublisherProvided" | "Precise" ("Estimated")
//   "showSeconds"   how long a shown ad runs before it can be closed for its reward (5)
//   "network"       the mediation adapter's class name or network name the answer names
//   "errorMessage"  the message of an "error" outcome ("Internal error.")
//   "outcomes"      scripted results of the next loads, in order, before the fill rate is drawn again:
//                   "fill", "nofill", "error" (an internal error), "hang" (never answers), "late" (fills after
//                   "lateMs"), "showfail" (fills, and its show fails), "nopaid" (fills, and its impression pays
//                   nothing)
// A unit's own members override "default"; absent members keep the built-in values above. Each member is checked
// for kind and range; a bad file or member logs one line and keeps the default. Read once per world.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Sdk::Ads
{

struct AdUnitSettings
{
    double fillRate = 1.0;
    int latencyMs = 300;
    int lateMs = 35000;
    double expirySeconds = 3600.0;
    std::int64_t ecpmMicros = 2000;
    std::string currency = "USD";
    std::string precision = "Estimated";
    float showSeconds = 5.0f;
    std::string network;
    std::string errorMessage = "Internal error.";
    std::vector<std::string> outcomes;
};

struct AdsSettings
{
    AdUnitSettings defaults;
    std::map<std::string, AdUnitSettings> units;

    const AdUnitSettings& ForUnit(const std::string& unitId) const;

    static AdsSettings Current();
    static std::string FilePath();
};

} // namespace Sdk::Ads
