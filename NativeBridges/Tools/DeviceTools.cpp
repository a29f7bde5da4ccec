/*
 * Settles one device id and stores it, so later calls return from the cache without asking the
 * plug-in.
 */
#include "NativeBridges/Tools/DeviceTools.h"

#include "NativeBridges/Tools/AndroidNativeHelpter.h"
#include "NativeBridges/Tools/Utilities/Cache.h"

namespace Kelvo::Tools
{

using Utilities::Cache;

std::string DeviceTools::GetDevice()
{
    std::string cached = Cache::GetCacheDeviceID();
    if (!cached.empty())
        return cached;
    // A null id becomes an empty one, so a single test covers both.
    std::string id = AndroidNativeHelpter::getDeviceID().value_or(std::string());
    if (id.empty())
        id = Cache::GetRandomDeviceID();
    Cache::SaveCacheDeviceID(id);
    return id;
}

} // namespace Kelvo::Tools
