/*
 * Forwards each call unchanged to the wrapper class that makes the Java call, except the storage
 * check, which narrows the checker's per-permission answers down to one bool. It holds no state,
 * and failures show up as the wrappers' neutral results.
 */
#include "NativeBridges/Tools/AndroidNativeTool.h"

#include "NativeBridges/Tools/AndroidNativeHelpter.h"
#include "NativeBridges/Tools/AndroidPermissionChecker.h"
#include "NativeBridges/Tools/VibratorTools.h"

namespace Kelvo::Tools
{

using UnityNativePlugin::Scripts::Utilities::VibratorTools;

namespace
{
constexpr const char* kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
} // namespace

void AndroidNativeTool::AddLifecycleObserver(std::shared_ptr<Callbacks::AppLifecycleObserver> observer)
{
    AndroidNativeHelpter::AddLifecycleObserver(std::move(observer));
}

std::optional<std::string> AndroidNativeTool::getGoogleAdvertisingID()
{
    return AndroidNativeHelpter::getGoogleAdvertisingID();
}

bool AndroidNativeTool::HasVibrator()
{
    return VibratorTools::HasVibrator();
}

bool AndroidNativeTool::HasAmplitudeControl()
{
    return VibratorTools::HasAmplitudeControl();
}

void AndroidNativeTool::CancelVibrator()
{
    VibratorTools::CancelVibrator();
}

void AndroidNativeTool::Vibrator(std::int64_t milliseconds)
{
    VibratorTools::Vibrator(milliseconds);
}

void AndroidNativeTool::Vibrator(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                                 int repeat)
{
    VibratorTools::Vibrator(timings, amplitudes, repeat);
}

void AndroidNativeTool::CheckAndroidExternalStoragePermission(Engine::Action<bool> callback)
{
    // The checker answers for each permission separately, so the lambda drops the read answer and
    // passes on the write one. With read granted and write denied, `callback` gets false and never
    // sees the read result.
    AndroidPermissionChecker::CheckPermission({kReadStorage, kWriteStorage},
                                              [callback](const std::string& permission, bool granted)
                                              {
                                                  // An empty callback is skipped here, but the
                                                  // permissions are still checked and requested.
                                                  if (permission == kWriteStorage && callback)
                                                      callback(granted);
                                              });
}

} // namespace Kelvo::Tools
