/*
 * Looks up the update settings in the build settings on each call and turns them into addresses,
 * waits and a yes or no for a URL. A missing address reads as an empty string, which ResUpdateMgr
 * takes as having no server.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"

#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"
#include "LumoFramework/Scripts/Tools/UrlPolicy.h"

#include <charconv>

namespace Lumo
{

namespace
{

constexpr const char* kSection = "HotUpdate";

std::string Setting(const char* key)
{
    return BuildSettings::Get(kSection, key).value_or("");
}

float Seconds(const char* key, float fallback)
{
    const std::string text = Setting(key);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number above zero: "2.5" gives 2.5, while "", "20s", "0" and "-3"
    // give the fallback.
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

} // namespace

std::string ResUpdateConfig::RES_WEB_URL()
{
    return Setting("ResWebUrl");
}

std::string ResUpdateConfig::ZIP_WEB_URL()
{
    return Setting("ZipWebUrl");
}

float ResUpdateConfig::stallSeconds()
{
    return Seconds("StallSeconds", 20.0f);
}

float ResUpdateConfig::retrySeconds()
{
    return Seconds("RetrySeconds", 30.0f);
}

bool ResUpdateConfig::IsAllowedUrl(const std::string& url)
{
    // The setting must be exactly "true"; unset, "True" or "1" leaves loopback http off.
    return UrlPolicy::IsAllowed(url, Setting("AllowLoopbackHttp") == "true");
}

} // namespace Lumo
