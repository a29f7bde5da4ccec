/*
 * Asks Android's package manager for the running package's record and reads one field from it per
 * query. Nothing is cached, so each call walks the whole chain of Java calls again, and a standard
 * exception anywhere in it ends in the fixed fallback.
 */
#include "GameScripts/Utilities/AppUtilities.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"

namespace
{

// getPackageManager().getPackageInfo(getPackageName(), 0) of the current activity; throws on any failure.
Engine::AndroidJavaObject PackageInfo()
{
    auto activity = Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
                        .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
    auto manager = activity.Call<Engine::AndroidJavaObject>("getPackageManager");
    // The 0 requests no optional details; the version fields are filled without them.
    return manager.Call<Engine::AndroidJavaObject>("getPackageInfo", activity.Call<std::string>("getPackageName"), 0);
}

} // namespace

int AppUtilities::GetAppVersionCode()
{
    try
    {
        return PackageInfo().Get<int>("versionCode");
    }
    catch (const std::exception&)
    {
        return 1;
    }
}

std::string AppUtilities::GetAppVersionName()
{
    try
    {
        return PackageInfo().Get<std::string>("versionName");
    }
    catch (const std::exception&)
    {
        return "1.0.1";
    }
}
