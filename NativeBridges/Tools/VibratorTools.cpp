/*
 * Sends each vibrator method through one file-local template that adds the activity in front of
 * the arguments and handles a missing class and a thrown std::exception. No handle is kept, so a
 * call after a failure starts with fresh lookups.
 */
#include "NativeBridges/Tools/VibratorTools.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"

#include <optional>
#include <string>

namespace UnityNativePlugin::Scripts::Utilities
{

namespace
{

using Helper = Lumo::AndroidNativeHelper;

// R = void for the calls without a result.
template <class R, class... A>
R Call(const char* method, A&&... args)
{
    std::optional<Engine::AndroidJavaClass> javaClass = Helper::InitAndroidJavaClass(VibratorTools::ClassName);
    Engine::AndroidJavaObject context = Helper::GetUnityContext();
    // R() is false for bool and a valid void expression for void, so this one return serves both.
    if (!javaClass || !context)
        return R();
    try
    {
        return javaClass->template CallStatic<R>(method, context, std::forward<A>(args)...);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[VibratorTools] ") + method + " failed: " + e.what());
        return R();
    }
}

} // namespace

bool VibratorTools::HasVibrator()
{
    return Call<bool>("hasVibrator");
}

bool VibratorTools::HasAmplitudeControl()
{
    return Call<bool>("hasAmplitudeControl");
}

void VibratorTools::CancelVibrator()
{
    Call<void>("cancel");
}

void VibratorTools::Vibrator(std::int64_t milliseconds)
{
    Call<void>("vibrator", milliseconds);
}

void VibratorTools::Vibrator(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                             int repeat)
{
    // Shares the plug-in method name with the single-duration call and differs from it by its
    // arguments.
    Call<void>("vibrator", timings, amplitudes, repeat);
}

} // namespace UnityNativePlugin::Scripts::Utilities
