/*
 * Asks Android for its SDK level, font scale and memory figures through Java objects. Each query
 * is independent and turns a std::exception from the bridge into its fallback value; the font
 * scale and memory queries both start from the current activity.
 */
#include "GameScripts/Utilities/DeviceUtilities.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"

namespace
{
Engine::AndroidJavaObject Activity()
{
    return Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
        .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
}
} // namespace

int DeviceUtilities::GetAndroidVersion()
{
    try
    {
        return Engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT");
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

float DeviceUtilities::GetSystemFontScale()
{
    try
    {
        auto configuration = Activity()
                                 .Call<Engine::AndroidJavaObject>("getResources")
                                 .Call<Engine::AndroidJavaObject>("getConfiguration");
        return configuration.Get<float>("fontScale");
    }
    catch (const std::exception&)
    {
        return -1.0f;
    }
}

void DeviceUtilities::GetMemoryInfo(std::int64_t& totalMem, std::int64_t& availMem)
{
    // The fallback is set first, so the outputs hold defined values even when the first bridge
    // call throws.
    totalMem = 0;
    availMem = 0;
    try
    {
        auto manager = Activity().Call<Engine::AndroidJavaObject>("getSystemService", "activity");
        Engine::AndroidJavaObject info("android.app.ActivityManager$MemoryInfo");
        manager.Call("getMemoryInfo", info);
        // Both figures are read into locals before either output is assigned. If the second read
        // throws, the caller still gets 0 for both, not a total without its available part.
        std::int64_t total = info.Get<std::int64_t>("totalMem");
        std::int64_t available = info.Get<std::int64_t>("availMem");
        totalMem = total;
        availMem = available;
    }
    catch (const std::exception&)
    {
    }
}
