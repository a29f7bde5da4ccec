#include "Sdk/Analytics/AnalyticsSettings.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Support/SettingsFile.h"
#include "Sdk/Support/WorldCache.h"

namespace Sdk::Analytics
{

namespace
{

constexpr int kMaxLatencyMs = 60000;
constexpr std::size_t kMaxFileBytes = 64 * 1024;

void Warn(const std::string& what)
{
    Engine::Debug::LogWarning("[Analytics] " + AnalyticsSettings::FilePath() + ": " + what + ", default kept");
}

void ReadBool(const nlohmann::json& section, const char* key, bool& out)
{
    // A missing key is normal and keeps the default without a warning; only a value of the wrong
    // type is reported.
    auto it = section.find(key);
    if (it == section.end())
        return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Warn(std::string(key) + " is not a bool");
}

void ReadInt(const nlohmann::json& section, const char* key, int max, int& out)
{
    auto it = section.find(key);
    if (it == section.end())
        return;
    // The range is checked as long long before narrowing to int, so a large value is refused, not
    // cut down. With a maximum of 60000, 60000 passes, while 60001, -1 and 250.0 are refused, the
    // last because it is stored as a floating-point number.
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= max)
        out = it->get<int>();
    else
        Warn(std::string(key) + " is not a whole number from 0 to " + std::to_string(max));
}

// The pointer refers into root and is valid only as long as root is. Null covers both a missing
// section and one of the wrong type, and the caller then keeps that section's defaults.
const nlohmann::json* Section(const nlohmann::json& root, const char* name)
{
    auto it = root.find(name);
    if (it == root.end())
        return nullptr;
    if (!it->is_object())
    {
        Warn(std::string(name) + " is not an object");
        return nullptr;
    }
    return &*it;
}

AnalyticsSettings Load()
{
    AnalyticsSettings settings;
    // No usable object means that all defaults apply. Warn is passed along so that the reader's
    // problems are logged in the same form.
    const std::optional<nlohmann::json> file = ReadSettingsObject(AnalyticsSettings::FilePath(), kMaxFileBytes, Warn);
    if (!file)
        return settings;
    const nlohmann::json& root = *file;
    if (const nlohmann::json* firebase = Section(root, "firebase"))
    {
        auto status = firebase->find("dependencyStatus");
        if (status != firebase->end())
        {
            // The limit of 64 counts bytes, not characters. The text itself is not compared with
            // any list of known statuses.
            if (status->is_string() && status->get<std::string>().size() <= 64)
                settings.firebase.dependencyStatus = status->get<std::string>();
            else
                Warn("dependencyStatus is not a short text");
        }
        ReadInt(*firebase, "checkLatencyMs", kMaxLatencyMs, settings.firebase.checkLatencyMs);
        ReadInt(*firebase, "instanceIdFailures", 1000, settings.firebase.instanceIdFailures);
        ReadInt(*firebase, "instanceIdLatencyMs", kMaxLatencyMs, settings.firebase.instanceIdLatencyMs);
        ReadBool(*firebase, "throwOnLog", settings.firebase.throwOnLog);
    }
    if (const nlohmann::json* td = Section(root, "thinkingdata"))
        ReadBool(*td, "throwOnTrack", settings.thinkingData.throwOnTrack);
    if (const nlohmann::json* adjust = Section(root, "adjust"))
    {
        auto attribution = adjust->find("attribution");
        if (attribution != adjust->end())
        {
            // Null is accepted as a value of its own: it makes GetAttribution answer with no
            // attribution. Going through text converts the value to the ordered JSON type of the
            // settings field.
            if (attribution->is_object() || attribution->is_null())
                settings.adjust.attribution = nlohmann::ordered_json::parse(attribution->dump());
            else
                Warn("attribution is neither an object nor null");
        }
        ReadInt(*adjust, "attributionLatencyMs", kMaxLatencyMs, settings.adjust.attributionLatencyMs);
        ReadBool(*adjust, "throwOnTrack", settings.adjust.throwOnTrack);
    }
    if (const nlohmann::json* facebook = Section(root, "facebook"))
    {
        ReadInt(*facebook, "initLatencyMs", kMaxLatencyMs, settings.facebook.initLatencyMs);
        ReadBool(*facebook, "throwOnLog", settings.facebook.throwOnLog);
    }
    return settings;
}

} // namespace

AnalyticsSettings AnalyticsSettings::Current()
{
    // A function-local static, so the cache is created on the first call, and only once even when
    // threads race.
    static WorldCache<AnalyticsSettings> cache("Sdk.Analytics.Settings", Load);
    return cache.Get();
}

std::string AnalyticsSettings::FilePath()
{
    return Engine::Application::persistentDataPath() + "/sdk/analytics.json";
}

} // namespace Sdk::Analytics
