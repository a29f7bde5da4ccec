#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"

#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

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
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : fallback;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of an "http://" address: up to the first '/', '?' or '#', without user part and port.
std::string HttpHost(std::string_view rest)
{
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos)
        return ""; // no credentials in an address, and no host hidden behind them
    if (rest.starts_with("["))
        return Lower(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(const std::string& host)
{
    if (host == "localhost" || host == "[::1]")
        return true;
    if (!host.starts_with("127."))
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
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
    const std::string lower = Lower(url.substr(0, 8));
    if (lower.starts_with("https://"))
        return url.size() > 8;
    if (!lower.starts_with("http://") || Setting("AllowLoopbackHttp") != "true")
        return false;
    return IsLoopbackHost(HttpHost(std::string_view(url).substr(7)));
}

} // namespace Lumo
