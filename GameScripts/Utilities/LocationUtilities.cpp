/*
 * Finds a country code by trying sources in turn, where an empty string means "no answer, try the
 * next". The saved IP reply is read first, but only a release build uses it; the build mode comes
 * from AppConfig. The system region comes last and is never empty, so callers always get some
 * text.
 */
#include "GameScripts/Utilities/LocationUtilities.h"

#include "GameScripts/Data/SaveData.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include <nlohmann/json.hpp>

namespace GameScripts::Core::Utilities
{

std::string LocationUtilities::GetCountyCode()
{
    std::string code = CachedIpCountryCode();
    // A debug build overwrites the cached code with the device locale's, even when the cache had
    // one.
    if (Lumo::AppConfig::S()->appMode == Lumo::AppConfig::APP_MODE::ReleaseMode)
    {
        if (code.empty())
            code = GetCountryFromSim();
        if (code.empty())
            code = GetCountryFormResources();
    }
    else
        code = GetCountryFormResources();
    if (code.empty())
        code = SystemRegionName();
    return code;
}

std::string LocationUtilities::CachedIpCountryCode()
{
    const std::string cache = SaveData::IpInfo();
    if (cache.empty())
        return "";
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below instead of throwing.
    const nlohmann::json reply = nlohmann::json::parse(cache, nullptr, false);
    if (!reply.is_object())
        return "";
    auto code = reply.find("countryCode");
    return code != reply.end() && code->is_string() ? code->get<std::string>() : "";
}

std::string LocationUtilities::GetCountryFromSim()
{
    return Lumo::AndroidNativeHelper::S()->GetCountryFromSim();
}

std::string LocationUtilities::GetCountryFormResources()
{
    return Lumo::AndroidNativeHelper::S()->GetCountryFormResources();
}

std::string LocationUtilities::SystemRegionName()
{
    const std::string& culture = Lumo::CultureInfo::CurrentCultureName();
    const auto dash = culture.rfind('-');
    // The last dash counts, so "zh-Hans-CN" gives "CN". The second test catches a name that ends
    // in a dash, which would give an empty code.
    if (dash == std::string::npos || dash + 1 >= culture.size())
        return "IV";
    return Lumo::CultureInfo::ToUpperInvariant(culture.substr(dash + 1));
}

} // namespace GameScripts::Core::Utilities
