#pragma once
// A static facade over the tools plug-ins: lifecycle observer and advertising id (AndroidNativeHelpter), the
// vibrator (VibratorTools) and the external-storage permission check.
#include "Engine/Events/Delegate.h"
#include "NativeBridges/Tools/Callbacks/AppLifecycleObserver.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Tools
{

class AndroidNativeTool
{
public:
    static void AddLifecycleObserver(std::shared_ptr<Callbacks::AppLifecycleObserver> observer);
    static std::optional<std::string> getGoogleAdvertisingID();
    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static void CancelVibrator();
    static void Vibrator(std::int64_t milliseconds);
    static void Vibrator(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                         int repeat = -1);
    // Checks read and write access to external storage; only the write permission's answer reaches `callback`.
    static void CheckAndroidExternalStoragePermission(Engine::Action<bool> callback);
};

} // namespace Kelvo::Tools
