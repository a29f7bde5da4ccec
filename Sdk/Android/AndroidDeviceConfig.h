#pragma once
// The desktop's stand-in for the facts of an Android phone: the installed package, the system version, the
// hardware names, the locale, and the few answers of the maker's plug-ins that are not derived from files.
// Load reads the optional file "<data>/sdk/android_device.json" (an object whose members override the defaults
// below, each checked for kind and length; a bad file or member logs one line and keeps the default).
// The language and country default to the desktop's locale ($LC_ALL, $LC_MESSAGES, $LANG), "en"/"US" when it
// names none.
#include <optional>
#include <string>

namespace Sdk
{

struct AndroidDeviceConfig
{
    std::string dataDir; // where the stand-ins keep their files (the app's files folder on a phone)
    bool hasActivity = true;

    std::string packageName = "com.kelvo.mahjong";
    std::string versionName; // "" : the engine's application version ("1.0.0" when it has none)
    int versionCode = 100;
    std::optional<std::string> installerPackage = std::string("com.android.vending");
    int uid = 10245;

    int sdkInt = 34;
    std::string release = "14";
    std::string manufacturer = "Desktop";
    std::string model = "Linux Desktop";
    std::string brand = "desktop";
    std::string deviceName = "Linux Desktop";
    int uiModeType = 1; // Configuration.UI_MODE_TYPE_NORMAL

    std::string language = "en";   // as Locale.getLanguage(): lower case
    std::string country = "US";    // as Locale.getCountry(): upper case
    std::string networkCountryIso; // "" : no mobile network
    float fontScale = 1.0f;

    bool limitAdTracking = false;
    int advertisingIdDelayMs = 30; // the reader's answer arrives this long after the request, on its own thread

    // Defaults with the desktop's locale, overridden by the data folder's file when there is one.
    static AndroidDeviceConfig Load(const std::string& dataDir);
    static std::string FilePath(const std::string& dataDir);
};

} // namespace Sdk
