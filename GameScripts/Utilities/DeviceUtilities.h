#pragma once
// Device queries through the Java bridge. Never fail: SDK level 0, font scale -1 and memory figures 0 when the
// query cannot be made; nothing is logged. Main thread only.
// (The display's highest refresh rate is not offered: the engine has no display-mode list to read it from.)
#include <cstdint>

class DeviceUtilities
{
public:
    static int GetAndroidVersion();
    static float GetSystemFontScale();
    // Total and available memory in bytes.
    static void GetMemoryInfo(std::int64_t& totalMem, std::int64_t& availMem);
};
