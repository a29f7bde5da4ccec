/*
 * Reads and writes the id under one preference key. A random id is only made here; the caller must
 * pass it to SaveCacheDeviceID to keep it.
 */
#include "NativeBridges/Tools/Utilities/Cache.h"

#include "Engine/Core/Guid.h"
#include "Engine/Core/PlayerPrefs.h"

namespace Kelvo::Tools::Utilities
{

std::string Cache::GetCacheDeviceID()
{
    return Engine::PlayerPrefs::GetString(SDK_USER_DEVICE_ID, "");
}

void Cache::SaveCacheDeviceID(const std::string& deviceId)
{
    Engine::PlayerPrefs::SetString(SDK_USER_DEVICE_ID, deviceId);
    Engine::PlayerPrefs::Save();
}

std::string Cache::GetRandomDeviceID()
{
    return Engine::NewGuid();
}

} // namespace Kelvo::Tools::Utilities
