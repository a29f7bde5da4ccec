/*
 * Reads the ad settings file into a checked structure and serves it per ad unit. Load starts from
 * the built-in values, lays the "default" object over them, then lays each unit over that result.
 * The Read helpers change their output only when a member is present and valid, so a bad member
 * costs only itself and an absent one is silent. Current hands out the cached result, and ForUnit
 * picks a unit's entry or the defaults.
 */
#include "Sdk/Ads/AdsSettings.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Support/SettingsFile.h"
#include "Sdk/Support/WorldCache.h"

#include <nlohmann/json.hpp>
#include <set>

namespace Sdk::Ads
{

namespace
{

constexpr int kMaxLatencyMs = 600000;
constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr std::size_t kMaxOutcomes = 1000;
constexpr std::size_t kMaxText = 1000;

// ReadOutcomes refuses a whole list over one name that is not here, so a new outcome must be added
// to this set too.
const std::set<std::string> kOutcomes{"fill", "nofill", "error", "hang", "late", "showfail", "nopaid"};
// Same spellings as AdValue::PrecisionName; a name added only here would come back from
// PrecisionFromName as Unknown.
const std::set<std::string> kPrecisions{"Unknown", "Estimated", "PublisherProvided", "Precise"};

void Warn(const std::string& what)
{
    Engine::Debug::LogWarning("[Ads] " + AdsSettings::FilePath() + ": " + what + ", default kept");
}

void ReadInt(const nlohmann::json& unit, const char* key, int max, int& out)
{
    auto it = unit.find(key);
    if (it == unit.end())
        return;
    // Tested as long long before narrowing, so 4294967296 is refused and not wrapped to 0. A value
    // written as 300.0 is refused too, since JSON holds it as floating point.
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= max)
        out = it->get<int>();
    else
        Warn(std::string(key) + " is not a whole number from 0 to " + std::to_string(max));
}

template <typename T>
void ReadNumber(const nlohmann::json& unit, const char* key, double min, double max, T& out)
{
    auto it = unit.find(key);
    if (it == unit.end())
        return;
    // The range is checked as double and the value then converted to T, so an integer field drops
    // the fraction: an ecpmMicros of 2500.7 becomes 2500.
    if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max)
        out = it->get<T>();
    else
        Warn(std::string(key) + " is not a number from " + std::to_string(min) + " to " + std::to_string(max));
}

// A null allowed set accepts any text of up to kMaxText bytes.
void ReadText(const nlohmann::json& unit, const char* key, const std::set<std::string>* allowed, std::string& out)
{
    auto it = unit.find(key);
    if (it == unit.end())
        return;
    if (it->is_string() && it->get<std::string>().size() <= kMaxText &&
        (!allowed || allowed->count(it->get<std::string>())))
        out = it->get<std::string>();
    else
        Warn(std::string(key) + " is not a known text");
}

void ReadOutcomes(const nlohmann::json& unit, std::vector<std::string>& out)
{
    auto it = unit.find("outcomes");
    if (it == unit.end())
        return;
    if (!it->is_array() || it->size() > kMaxOutcomes)
    {
        Warn("outcomes is not a list of at most " + std::to_string(kMaxOutcomes));
        return;
    }
    // Gathered aside and moved out at the end, so ["fill", "oops"] leaves the earlier list whole.
    // An empty list is valid and clears the outcomes inherited from the defaults.
    std::vector<std::string> outcomes;
    for (const nlohmann::json& outcome : *it)
    {
        if (!outcome.is_string() || !kOutcomes.count(outcome.get<std::string>()))
        {
            Warn("outcomes holds an unknown outcome " + outcome.dump());
            return;
        }
        outcomes.push_back(outcome.get<std::string>());
    }
    out = std::move(outcomes);
}

AdUnitSettings ReadUnit(const nlohmann::json& unit, AdUnitSettings settings)
{
    ReadNumber(unit, "fillRate", 0.0, 1.0, settings.fillRate);
    ReadInt(unit, "latencyMs", kMaxLatencyMs, settings.latencyMs);
    ReadInt(unit, "lateMs", kMaxLatencyMs, settings.lateMs);
    ReadNumber(unit, "expirySeconds", 0.0, 1.0e7, settings.expirySeconds);
    ReadNumber(unit, "ecpmMicros", 0.0, 1.0e12, settings.ecpmMicros);
    ReadText(unit, "currency", nullptr, settings.currency);
    ReadText(unit, "precision", &kPrecisions, settings.precision);
    ReadNumber(unit, "showSeconds", 0.0, 600.0, settings.showSeconds);
    ReadText(unit, "network", nullptr, settings.network);
    ReadText(unit, "errorMessage", nullptr, settings.errorMessage);
    ReadOutcomes(unit, settings.outcomes);
    return settings;
}

AdsSettings Load()
{
    AdsSettings settings;
    const std::optional<nlohmann::json> file = ReadSettingsObject(AdsSettings::FilePath(), kMaxFileBytes, Warn);
    if (!file)
        return settings;
    const nlohmann::json& root = *file;
    // Must be read before the units, which start as copies of settings.defaults: with a default
    // latencyMs of 500, a unit holding only a fillRate of 0.2 gets 0.2 and 500.
    if (auto it = root.find("default"); it != root.end())
    {
        if (it->is_object())
            settings.defaults = ReadUnit(*it, settings.defaults);
        else
            Warn("default is not an object");
    }
    if (auto it = root.find("units"); it != root.end())
    {
        if (!it->is_object())
            Warn("units is not an object");
        else
            for (const auto& [unitId, unit] : it->items())
            {
                // A unit that is not an object gets no entry, so ForUnit answers with the defaults
                // for it.
                if (unit.is_object())
                    settings.units[unitId] = ReadUnit(unit, settings.defaults);
                else
                    Warn("unit " + unitId + " is not an object");
            }
    }
    return settings;
}

} // namespace

// The reference points into this object. Current returns by value, so hold its result in a
// variable for as long as the reference is used.
const AdUnitSettings& AdsSettings::ForUnit(const std::string& unitId) const
{
    auto it = units.find(unitId);
    return it == units.end() ? defaults : it->second;
}

AdsSettings AdsSettings::Current()
{
    static WorldCache<AdsSettings> cache("Sdk.Ads.Settings", Load);
    return cache.Get();
}

std::string AdsSettings::FilePath()
{
    return Engine::Application::persistentDataPath() + "/sdk/ads.json";
}

} // namespace Sdk::Ads
