#pragma once
// Device facts for the product-analytics super properties, read through the Java bridge. Each answers its fixed
// fallback on any error ("Unknown", "Android", -1, "en-US", "None", null), so none ever fails. Main thread, except
// GetGoogleAdvertisingId, which blocks and must not run there.
#include "Engine/Android/AndroidJavaObject.h"

#include <optional>
#include <string>

class TDAnalyticsUtilities
{
public:
    static std::string GetDeviceCategory();
    static std::string GetDeviceManufacturer();
    static std::string GetDeviceModel();
    static std::string GetDeviceBrand();
    static std::string GetMarketName();
    static std::string GetOSInfo();
    static int GetAndroidSDKInt();
    static std::string GetOSLanguage();
    static std::string GetAppVersionName();
    static int GetAppUID();
    static std::string GetAppInstallerPackage();
    static std::optional<std::string> GetGoogleAdvertisingId();
    // The current activity, or a null handle.
    static Engine::AndroidJavaObject GetUnityContext();
};
