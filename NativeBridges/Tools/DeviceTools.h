#pragma once
// The device id sent with the push token: the cached one, else the plug-in's (then cached), else a new random
// GUID (then cached). Never empty.
#include <string>

namespace Kelvo::Tools
{

class DeviceTools
{
public:
    static std::string GetDevice();
};

} // namespace Kelvo::Tools
