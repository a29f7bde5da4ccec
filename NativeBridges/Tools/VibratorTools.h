#pragma once
// Static calls into the vibrator-tools plug-in, with their own class-handle and activity lookups: false or nothing
// when the class or the activity is missing, or (with one warning line) when the call fails.
#include <cstdint>
#include <vector>

namespace UnityNativePlugin::Scripts::Utilities
{

class VibratorTools
{
public:
    static constexpr const char* ClassName = "com.kelvo.unity.tools.VibratorTools";

    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static void CancelVibrator();
    static void Vibrator(std::int64_t milliseconds);
    static void Vibrator(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                         int repeat = -1);
};

} // namespace UnityNativePlugin::Scripts::Utilities
