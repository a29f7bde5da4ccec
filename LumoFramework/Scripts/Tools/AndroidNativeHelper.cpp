/*
 * Gets device facts and shows toasts by chaining Java calls that start at the current activity.
 * The public locale and country queries forward to private ones, which run their chain as a lambda
 * inside GuardedCode, so error handling and upper-casing live in one place. Locale itself catches
 * nothing and relies on that guard.
 */
#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"

#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include <exception>

namespace Lumo
{

namespace
{

// The upper-cased answer of `query`, or "" after an exception line when the bridge fails.
template <class Query>
std::string GuardedCode(Query&& query)
{
    try
    {
        // The query runs inside the try, so a failure at any step of its chain is caught here and
        // not in the callers.
        return CultureInfo::ToUpperInvariant(query());
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogException(e);
        return "";
    }
}

} // namespace

Engine::AndroidJavaObject AndroidNativeHelper::GetUnityContext()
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

std::optional<Engine::AndroidJavaClass> AndroidNativeHelper::InitAndroidJavaClass(const std::string& className)
{
    try
    {
        return Engine::AndroidJavaClass(className);
    }
    catch (const Engine::AndroidJavaException&)
    {
        return std::nullopt;
    }
}

int AndroidNativeHelper::GetAppVersionCode() const
{
    // One handle serves both calls, so the package manager and the package name come from the same
    // activity.
    Engine::AndroidJavaObject activity = GetUnityContext();
    auto packageManager = activity.Call<Engine::AndroidJavaObject>("getPackageManager");
    auto packageName = activity.Call<std::string>("getPackageName");
    // The 0 asks for no optional package details; versionCode is a field of the Java PackageInfo
    // object, hence Get and not Call.
    return packageManager.Call<Engine::AndroidJavaObject>("getPackageInfo", packageName, 0).Get<int>("versionCode");
}

void AndroidNativeHelper::ShowToast(const std::string& msg) const
{
    ShowAndroidToast(msg, 0);
}

void AndroidNativeHelper::ShowAndroidToast(const std::string& msg, int longStr) const
{
    try
    {
        Engine::AndroidJavaClass toast("android.widget.Toast");
        // makeText only builds the toast and returns it; nothing appears until show is called on
        // that object. A failure in either step is logged below and does not reach the caller.
        toast.CallStatic<Engine::AndroidJavaObject>("makeText", GetUnityContext(), msg, longStr).Call("show");
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError(std::string("android toast:") + e.what());
    }
}

std::string AndroidNativeHelper::GetLanguageFromResources() const
{
    return GetAndroidLanguageFromResources();
}

std::string AndroidNativeHelper::GetCountryFormResources() const
{
    return GetAndroidCountryFromResources();
}

std::string AndroidNativeHelper::GetCountryFromSim() const
{
    return GetAndroidCountryFromSim();
}

Engine::AndroidJavaObject AndroidNativeHelper::Locale()
{
    // getResources and getConfiguration are methods, while locale is a public field of
    // Configuration and is read with Get.
    return GetUnityContext()
        .Call<Engine::AndroidJavaObject>("getResources")
        .Call<Engine::AndroidJavaObject>("getConfiguration")
        .Get<Engine::AndroidJavaObject>("locale");
}

std::string AndroidNativeHelper::GetAndroidLanguageFromResources() const
{
    return GuardedCode([] { return Locale().Call<std::string>("getLanguage"); });
}

std::string AndroidNativeHelper::GetAndroidCountryFromResources() const
{
    // A locale without a country answers with an empty string, so "" here does not always mean a
    // failure.
    return GuardedCode([] { return Locale().Call<std::string>("getCountry"); });
}

std::string AndroidNativeHelper::GetAndroidCountryFromSim() const
{
    return GuardedCode(
        []
        {
            // "phone" is the name of Android's telephony service. The code belongs to the network
            // the device is registered on, so a roaming phone reports the visited country.
            return GetUnityContext()
                .Call<Engine::AndroidJavaObject>("getSystemService", std::string("phone"))
                .Call<std::string>("getNetworkCountryIso");
        });
}

} // namespace Lumo
