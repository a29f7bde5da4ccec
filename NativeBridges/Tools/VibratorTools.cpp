#include "NativeBridges/Tools/VibratorTools.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"

#include <optional>
#include <string>

namespace UnityNativePlugin::Scripts::Utilities
{

namespace
{

std::optional<Engine::AndroidJavaClass> InitAndroidJavaClass()
{
    try
    {
        return Engine::AndroidJavaClass(VibratorTools::ClassName);
    }
    catch (const Engine::AndroidJavaException&)
    {
        return std::nullopt;
    }
}

Engine::AndroidJavaObject GetUnityContext()
{
    try
    {
        return Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
            .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
    }
    catch (const std::exception&)
    {
        return {};
    }
}

// R = void for the calls without a result.
template <class R, class... A>
R Call(const char* method, A&&... args)
{
    std::optional<Engine::AndroidJavaClass> javaClass = InitAndroidJavaClass();
    Engine::AndroidJavaObject context = GetUnityContext();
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
    Call<void>("vibrator", timings, amplitudes, repeat);
}

} // namespace UnityNativePlugin::Scripts::Utilities
