/*
 * Fetches remote settings and turns a top-percent bracket into a revenue threshold. Init sets the
 * defaults, starts a fetch and launches the IP lookup without waiting for either network answer.
 * GetUserRevenue builds its key with RevenueKey and reads whatever value the SDK holds at that
 * moment, so an answer can change once a fetch has been activated.
 */
#include "SdkAdapter/RemoteConfig/RemoteConfigMgr.h"

#include "Engine/Core/Ref.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Net/LoadIp.h"
#include "GameScripts/Utilities/LocationUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "Sdk/RemoteConfig/FirebaseRemoteConfig.h"

#include <exception>
#include <fmt/format.h>

using Sdk::RemoteConfig::FirebaseRemoteConfig;
using Sdk::RemoteConfig::TaskStatus;

void RemoteConfigMgr::Init()
{
    SetDefaults();
    RefreshRemoteData();
    LoadIpInfo().Forget();
}

void RemoteConfigMgr::SetDefaults()
{
    try
    {
        // An exception is swallowed so that Init still goes on to the fetch and the IP lookup.
        FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync({}, [](TaskStatus) {});
    }
    catch (const std::exception&)
    {
    }
}

void RemoteConfigMgr::RefreshRemoteData()
{
    if (_refreshing)
        return;
    _refreshing = true;
    // The fetch may finish after this component is destroyed, so the callback tests the Ref before
    // touching the flag. Activation does not depend on the component and happens either way.
    Engine::Ref<RemoteConfigMgr> self(this);
    try
    {
        FirebaseRemoteConfig::DefaultInstance().FetchAsync(
            kCacheExpiration,
            [self](TaskStatus status)
            {
                if (status == TaskStatus::RanToCompletion)
                    FirebaseRemoteConfig::DefaultInstance().ActivateAsync();
                if (self)
                    self->_refreshing = false;
            });
    }
    catch (const std::exception& e)
    {
        Lumo::Log::w(std::string("[RemoteConfig] fetch failed to start: ") + e.what());
        // The callback cannot be relied on when starting the fetch threw; without this reset,
        // later refreshes would return at the top.
        _refreshing = false;
    }
}

std::string RemoteConfigMgr::RevenueKey(int percent)
{
    const std::string country =
        Lumo::CultureInfo::ToUpperInvariant(GameScripts::Core::Utilities::LocationUtilities::GetCountyCode());
    // For percent 10, country "de" gives "NewUserAdLTVTOP10_DE". Country "us" with language "en"
    // gives "NewUserAdLTVTOP10_USEN", and with "fr" it stays "NewUserAdLTVTOP10_US". The keys must
    // match the names in the remote configuration exactly.
    std::string key = fmt::format("NewUserAdLTVTOP{0}_{1}", percent, country);
    if (country == "US")
    {
        const std::string language =
            Lumo::CultureInfo::ToUpperInvariant(Lumo::AndroidNativeHelper::S()->GetLanguageFromResources());
        if (language == "ES")
            key += "ES";
        else if (language == "EN")
            key += "EN";
    }
    return key;
}

double RemoteConfigMgr::GetUserRevenue(int percent)
{
    try
    {
        const std::string key = RevenueKey(percent);
        Lumo::Log::i("[LogUserRevenueEvent] KEK = " + key);
        const Sdk::RemoteConfig::ConfigValue value = FirebaseRemoteConfig::DefaultInstance().GetValue(key);
        if (value.StringValue().empty())
            return 0;
        return value.DoubleValue();
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

Engine::Task<> RemoteConfigMgr::LoadIpInfo()
{
    // A saved reply is reused without a request. A failed or empty lookup saves nothing, so the
    // next call tries again.
    if (!SaveData::IpInfo().empty())
        co_return;
    // The lookup object lives in the coroutine frame and so outlasts the wait below.
    LoadIp lookup;
    Engine::Task<std::optional<std::string>> request = lookup.LoadIPAsync(kIpTimeoutSeconds);
    const std::optional<std::string> body = co_await request;
    if (!body || body->empty())
        co_return;
    // Saved before the log line, which reads the country code back from the cached reply.
    SaveData::SetIpInfo(*body);
    Lumo::Log::i("[RemoteConfig] IP reply saved, country = " +
                 GameScripts::Core::Utilities::LocationUtilities::CachedIpCountryCode());
}
