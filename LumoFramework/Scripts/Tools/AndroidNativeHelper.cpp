#include "LumoFramework/Scripts/Tools/AndroidNativeHelper.h"

#include "Engine/Android/AndroidJavaClass.h"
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
        return CultureInfo::ToUpperInvariant(query());
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogException(e);
        return "";
    }
}

} // namespace

void AndroidNativeHelper::OnSingletonInit()
{
    InitAndroid();
}

void AndroidNativeHelper::InitAndroid()
{
    unityActivity = Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
                        .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
}

int AndroidNativeHelper::GetAppVersionCode() const
{
    auto packageManager = unityActivity.Call<Engine::AndroidJavaObject>("getPackageManager");
    auto packageName = unityActivity.Call<std::string>("getPackageName");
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
        toast.CallStatic<Engine::AndroidJavaObject>("makeText", unityActivity, msg, longStr).Call("show");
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

Engine::AndroidJavaObject AndroidNativeHelper::Locale() const
{
    return unityActivity.Call<Engine::AndroidJavaObject>("getResources")
        .Call<Engine::AndroidJavaObject>("getConfiguration")
        .Get<Engine::AndroidJavaObject>("locale");
}

std::string AndroidNativeHelper::GetAndroidLanguageFromResources() const
{
    return GuardedCode([this] { return Locale().Call<std::string>("getLanguage"); });
}

std::string AndroidNativeHelper::GetAndroidCountryFromResources() const
{
    return GuardedCode([this] { return Locale().Call<std::string>("getCountry"); });
}

std::string AndroidNativeHelper::GetAndroidCountryFromSim() const
{
    return GuardedCode(
        [this]
        {
            return unityActivity.Call<Engine::AndroidJavaObject>("getSystemService", std::string("phone"))
                .Call<std::string>("getNetworkCountryIso");
        });
}

} // namespace Lumo
