#pragma once
// The device id cache: one plain value of the engine's preference store, saved at once when set.
#include <string>

namespace Kelvo::Tools::Utilities
{

class Cache
{
public:
    static constexpr const char* SDK_USER_DEVICE_ID = "sdk_user_base_device_id";

    // "" when none is cached.
    static std::string GetCacheDeviceID();
    static void SaveCacheDeviceID(const std::string& deviceId);
    // A new random GUID in its 36-character hyphenated lower-case form.
    static std::string GetRandomDeviceID();
};

} // namespace Kelvo::Tools::Utilities
