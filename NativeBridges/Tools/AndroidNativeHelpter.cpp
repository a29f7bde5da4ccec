/*
 * Each public wrapper picks a plug-in class, a method name and a neutral result and leaves the
 * rest to one private template, Call. Call looks up the class and the activity, puts the activity
 * in front of the given arguments and turns a thrown std::exception into the neutral result. No
 * state is kept between calls.
 */
#include "NativeBridges/Tools/AndroidNativeHelpter.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"
#include "NativeBridges/Tools/AndroidSaveImageCallback.h"

namespace Kelvo::Tools
{

namespace
{
// Takes the place of void as R, since Call receives its neutral result as a parameter and void
// cannot be one.
struct NoResult
{
};
} // namespace

// R is deduced from `neutral`: false gives bool, NoResult{} a call without a result. The template
// is defined in this source file, so its uses belong here too.
template <class R, class... A>
R AndroidNativeHelpter::Call(const char* className, const char* method, R neutral, A&&... args)
{
    std::optional<Engine::AndroidJavaClass> javaClass = Lumo::AndroidNativeHelper::InitAndroidJavaClass(className);
    Engine::AndroidJavaObject context = Lumo::AndroidNativeHelper::GetUnityContext();
    if (!javaClass || !context)
        return neutral;
    try
    {
        if constexpr (std::is_same_v<R, NoResult>)
        {
            // The activity leads the argument list, so shareToApp receives the activity, the
            // package name and the message.
            javaClass->CallStatic(method, context, std::forward<A>(args)...);
            return neutral;
        }
        else
            return javaClass->template CallStatic<R>(method, context, std::forward<A>(args)...);
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[AndroidNativeHelpter] ") + method + " failed: " + e.what());
        return neutral;
    }
}

std::optional<std::string> AndroidNativeHelpter::getDeviceID()
{
    // R is named because std::nullopt alone would deduce std::nullopt_t instead of the optional
    // string.
    return Call<std::optional<std::string>>(DeviceTools, "getDeviceID", std::nullopt);
}

std::optional<std::string> AndroidNativeHelpter::getGoogleAdvertisingID()
{
    return Call<std::optional<std::string>>(DeviceTools, "getGoogleAdvertisingID", std::nullopt);
}

std::optional<std::string> AndroidNativeHelpter::readClipboard()
{
    return Call<std::optional<std::string>>(NativeTools, "readClipboard", std::nullopt);
}

void AndroidNativeHelpter::saveToClipboard(const std::string& content)
{
    Call(NativeTools, "saveToClipboard", NoResult{}, content);
}

bool AndroidNativeHelpter::ShareToApp(const std::string& packageName, const std::string& message)
{
    return Call(UnityShareTools, "shareToApp", false, packageName, message);
}

bool AndroidNativeHelpter::ShareImageToApp(const std::string& packageName, const std::string& message,
                                           const std::string& path)
{
    return Call(UnityShareTools, "shareImageToApp", false, packageName, message, path);
}

void AndroidNativeHelpter::ShareToEmail(const std::string& content)
{
    Call(UnityShareTools, "shareToEmail", NoResult{}, content);
}

void AndroidNativeHelpter::ShareToSMS(const std::string& content)
{
    Call(UnityShareTools, "shareToSMS", NoResult{}, content);
}

void AndroidNativeHelpter::SaveImage(const std::string& path)
{
    Call(UnityShareTools, "saveImage", NoResult{}, path);
}

void AndroidNativeHelpter::SaveImage(const std::string& path, Engine::Action<bool> callback)
{
    auto proxy = std::make_shared<NativePlugin::Scripts::Utilities::AndroidSaveImageCallback>(std::move(callback));
    // The same plug-in method name as in the overload above, with the proxy as an extra last
    // argument. When the call is skipped or fails, nothing here invokes the callback.
    Call(UnityShareTools, "saveImage", NoResult{}, path, proxy);
}

void AndroidNativeHelpter::AddLifecycleObserver(std::shared_ptr<Callbacks::AppLifecycleObserver> observer)
{
    Call(ProcessTools, "addLifecycleObserver", NoResult{}, observer);
}

} // namespace Kelvo::Tools
