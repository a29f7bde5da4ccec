/*
 * Every accessor goes through one lookup, which asks the build settings again on each call and
 * returns its own copy of the text, so nothing is cached here.
 */
#include "GameScripts/Data/Constants.h"

#include "LumoFramework/Scripts/Framework/App/BuildSettings.h"

namespace
{
// A missing entry becomes an empty string, so callers cannot tell it from an entry that is present
// but empty. The name is matched as text: renaming an accessor does not rename its entry in the
// settings file.
std::string Setting(const char* name)
{
    return Lumo::BuildSettings::Get("Constants", name).value_or(std::string());
}
} // namespace

std::string Constants::CryptoKey()
{
    return Setting("CryptoKey");
}

std::string Constants::LevelCryptoKey()
{
    return Setting("LevelCryptoKey");
}

std::string Constants::SceneCryptoKey()
{
    return Setting("SceneCryptoKey");
}

std::string Constants::IpUrl()
{
    return Setting("IpUrl");
}

std::string Constants::IpApiKey()
{
    return Setting("IpApiKey");
}

std::string Constants::ServerUrl()
{
    return Setting("ServerUrl");
}

std::string Constants::ServerCryptoKey()
{
    return Setting("ServerCryptoKey");
}

std::string Constants::TestServer()
{
    return Setting("TestServer");
}

std::string Constants::RemoteConfigServer()
{
    return Setting("RemoteConfigServer");
}

std::string Constants::TestServerCryptoKey()
{
    return Setting("TestServerCryptoKey");
}

std::string Constants::RemoteConfigServerCryptoKey()
{
    return Setting("RemoteConfigServerCryptoKey");
}

std::string Constants::PushCollectorUrl()
{
    return Setting("PushCollectorUrl");
}

std::string Constants::PushCryptoKey()
{
    return Setting("PushCryptoKey");
}
