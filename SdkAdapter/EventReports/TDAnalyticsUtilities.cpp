/*
 * Collects device, system, app and advertising facts from Android for event reporting. Activity is
 * the starting object for reads that need a context, while the reads of Build, Build.VERSION and
 * Locale go straight to a Java class. Most getters hand their whole Java call chain to Guarded,
 * which turns an exception at whichever step into the fallback. GetDeviceCategory,
 * GetGoogleAdvertisingId and GetUnityContext have their own try blocks because they also log a
 * warning. Nothing is kept between calls, so each call reads Java again.
 */
#include "SdkAdapter/EventReports/TDAnalyticsUtilities.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"

#include <exception>

namespace
{

// Callers run this inside Guarded or a try block, so that an exception from the bridge ends in
// their fallback.
Engine::AndroidJavaObject Activity()
{
    return Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
        .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
}

// T is named explicitly for text because a literal fallback would otherwise deduce const char*;
// with -1 it deduces int. The read must do all its bridge work inside the callable, since an
// exception thrown while preparing arguments outside it would not be caught here.
template <class T, class F>
T Guarded(T fallback, F&& read)
{
    try
    {
        return read();
    }
    catch (const std::exception&)
    {
        return fallback;
    }
}

std::string BuildField(const char* field)
{
    return Guarded<std::string>("Unknown", [field]
                                { return Engine::AndroidJavaClass("android.os.Build").GetStatic<std::string>(field); });
}

} // namespace

std::string TDAnalyticsUtilities::GetDeviceCategory()
{
    try
    {
        auto uiMode = Activity().Call<Engine::AndroidJavaObject>("getSystemService", "uimode");
        // The numbers are Android's UI_MODE_TYPE values. 1 is the normal mode, so phones and
        // tablets both report "Mobile". Values without a case, such as 0 (undefined) or 7 (VR
        // headset), end as "Unknown" without a warning.
        switch (uiMode.Call<int>("getCurrentModeType"))
        {
        case 1:
            return "Mobile";
        case 2:
            return "Desktop";
        case 3:
            return "Car";
        case 4:
            return "Television";
        case 5:
            return "Appliance";
        case 6:
            return "Watch";
        default:
            return "Unknown";
        }
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[DeviceInfoHelper] GetDeviceCategory failed: ") + e.what());
        return "Unknown";
    }
}

std::string TDAnalyticsUtilities::GetDeviceManufacturer()
{
    return BuildField("MANUFACTURER");
}

std::string TDAnalyticsUtilities::GetDeviceModel()
{
    return BuildField("MODEL");
}

std::string TDAnalyticsUtilities::GetDeviceBrand()
{
    return BuildField("BRAND");
}

std::string TDAnalyticsUtilities::GetMarketName()
{
    return Guarded<std::string>("Unknown",
                                []
                                {
                                    auto resolver = Activity().Call<Engine::AndroidJavaObject>("getContentResolver");
                                    // Settings.Global.getString returns null for a name that is
                                    // not set, hence the optional. An unset name and a failed read
                                    // both end as "Unknown".
                                    std::optional<std::string> name =
                                        Engine::AndroidJavaClass("android.provider.Settings$Global")
                                            .CallStatic<std::optional<std::string>>("getString", resolver,
                                                                                    "device_name");
                                    return name.value_or("Unknown");
                                });
}

std::string TDAnalyticsUtilities::GetOSInfo()
{
    // A release of "14" gives "Android 14"; a failed read gives the bare word, so the result
    // starts with "Android" either way.
    return Guarded<std::string>(
        "Android",
        [] {
            return "Android " + Engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<std::string>("RELEASE");
        });
}

int TDAnalyticsUtilities::GetAndroidSDKInt()
{
    // Real API levels start at 1, so -1 cannot be mistaken for one.
    return Guarded(-1, [] { return Engine::AndroidJavaClass("android.os.Build$VERSION").GetStatic<int>("SDK_INT"); });
}

std::string TDAnalyticsUtilities::GetOSLanguage()
{
    return Guarded<std::string>(
        "en-US",
        []
        {
            auto locale =
                Engine::AndroidJavaClass("java.util.Locale").CallStatic<Engine::AndroidJavaObject>("getDefault");
            // Both parts come from the one locale object, so they match even if the default
            // changes meanwhile. Script and variant are left out: a Traditional Chinese locale for
            // Taiwan gives "zh-TW".
            return locale.Call<std::string>("getLanguage") + "-" + locale.Call<std::string>("getCountry");
        });
}

std::string TDAnalyticsUtilities::GetAppVersionName()
{
    return Guarded<std::string>("None",
                                []
                                {
                                    auto activity = Activity();
                                    // The package manager is asked about the app's own package.
                                    // Flags of 0 request no optional sections, and versionName is
                                    // filled in without them.
                                    auto info =
                                        activity.Call<Engine::AndroidJavaObject>("getPackageManager")
                                            .Call<Engine::AndroidJavaObject>(
                                                "getPackageInfo", activity.Call<std::string>("getPackageName"), 0);
                                    return info.Get<std::string>("versionName");
                                });
}

int TDAnalyticsUtilities::GetAppUID()
{
    return Guarded(-1, [] { return Activity().Call<Engine::AndroidJavaObject>("getApplicationInfo").Get<int>("uid"); });
}

std::string TDAnalyticsUtilities::GetAppInstallerPackage()
{
    return Guarded<std::string>("Unknown",
                                []
                                {
                                    auto activity = Activity();
                                    // Android answers null when no installer is recorded, for
                                    // example after a manual install, so the value is read as an
                                    // optional and null becomes "Unknown".
                                    std::optional<std::string> installer =
                                        activity.Call<Engine::AndroidJavaObject>("getPackageManager")
                                            .Call<std::optional<std::string>>(
                                                "getInstallerPackageName",
                                                activity.Call<std::string>("getPackageName"));
                                    return installer.value_or("Unknown");
                                });
}

std::optional<std::string> TDAnalyticsUtilities::GetGoogleAdvertisingId()
{
    try
    {
        // GetUnityContext catches its own errors and has already logged them, so a null handle
        // returns quietly here and one failure gives one warning.
        Engine::AndroidJavaObject context = GetUnityContext();
        if (!context)
            return std::nullopt;
        auto info = Engine::AndroidJavaClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                        .CallStatic<Engine::AndroidJavaObject>("getAdvertisingIdInfo", context);
        if (!info)
            return std::nullopt;
        return info.Call<std::optional<std::string>>("getId");
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[DeviceInfoHelper] GetGoogleAdvertisingId failed: ") + e.what());
        return std::nullopt;
    }
}

Engine::AndroidJavaObject TDAnalyticsUtilities::GetUnityContext()
{
    try
    {
        // The try block lets callers test the handle for null instead of catching exceptions.
        return Activity();
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[DeviceInfoHelper] GetUnityContext failed: ") + e.what());
        return {};
    }
}
