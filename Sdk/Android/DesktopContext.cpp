// The desktop activity and the objects its Context methods lead to: package manager and package info, resources
// and configuration, application info, shared preferences (read only), content resolver, and the system services
// "activity", "phone" and "uimode". Every object is a fresh JavaObject built from the device facts, as each call on a
// phone returns a new Java object.
#include "Engine/Android/AndroidJavaException.h"
#include "Sdk/Android/AndroidServices.h"
#include "Sdk/Android/SharedPreferencesStore.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace Sdk
{

using Engine::JavaArgs;
using Engine::JavaKind;
using Engine::JavaObject;
using Engine::JavaObjectPtr;
using Engine::JavaValue;

namespace
{

// MemTotal and MemAvailable of /proc/meminfo, in bytes; 0 when the file says nothing.
void ReadMemory(std::int64_t& total, std::int64_t& available)
{
    // Zeroed first, so a file that cannot be opened, as on systems without /proc, leaves both at
    // 0.
    total = available = 0;
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string name;
        std::int64_t kib = 0;
        // A line such as "MemTotal: 16384 kB" gives the name with its colon and kib = 16384, hence
        // 16384 * 1024 = 16777216 bytes. The unit is not read, and a line without a number leaves
        // 0.
        fields >> name >> kib;
        if (name == "MemTotal:")
            total = kib * 1024;
        else if (name == "MemAvailable:")
            available = kib * 1024;
    }
}

JavaObjectPtr MakePackageInfo(const AndroidDeviceConfig& config)
{
    auto info = std::make_shared<JavaObject>("android.content.pm.PackageInfo");
    info->SetField("packageName", config.packageName);
    info->SetField("versionName", config.versionName);
    info->SetField("versionCode", config.versionCode);
    // Java declares this field as a long, so the int is widened to be stored with that kind.
    info->SetField("longVersionCode", static_cast<std::int64_t>(config.versionCode));
    return info;
}

// The configured package is the only one this device knows. Any other name, or null, throws the
// exception Android uses for a package that is not installed, with the requested name in the
// message.
void RequirePackage(const AndroidDeviceConfig& config, const JavaArgs& args)
{
    const std::string* name = args[0].AsString();
    if (!name || *name != config.packageName)
        throw Engine::AndroidJavaException("android.content.pm.PackageManager$NameNotFoundException: " +
                                           (name ? *name : std::string("null")));
}

// Both methods check the package name before they answer, so a query about another app ends in the
// exception and never returns this app's data. The manager holds the services, so it remains
// usable after the activity that supplied it is gone.
JavaObjectPtr MakePackageManager(const AndroidServicesPtr& services)
{
    auto manager = std::make_shared<JavaObject>("android.app.ApplicationPackageManager");
    manager->AddMethod("getPackageInfo", {JavaKind::String, JavaKind::Int},
                       [services](const JavaArgs& args)
                       {
                           // Only the name in args[0] is checked; the flags in args[1] have no
                           // effect on the result.
                           RequirePackage(services->config, args);
                           return JavaValue(MakePackageInfo(services->config));
                       });
    manager->AddMethod("getInstallerPackageName", {JavaKind::String},
                       [services](const JavaArgs& args)
                       {
                           RequirePackage(services->config, args);
                           // An empty optional here means an install without a known installer,
                           // which the device file expresses with null.
                           return JavaValue(services->config.installerPackage);
                       });
    return manager;
}

JavaObjectPtr MakeResources(const AndroidServicesPtr& services)
{
    auto resources = std::make_shared<JavaObject>("android.content.res.Resources");
    resources->AddMethod("getConfiguration", {},
                         [services](const JavaArgs&)
                         {
                             // Built anew on each call from the current facts, so changes a caller
                             // makes to one configuration's fields do not show up in the next.
                             auto configuration = std::make_shared<JavaObject>("android.content.res.Configuration");
                             configuration->SetField("fontScale", services->config.fontScale);
                             configuration->SetField("locale", MakeLocale(services->config));
                             return JavaValue(configuration);
                         });
    return resources;
}

// Needs no services because its figures come from the machine it runs on, not from the device
// file.
JavaObjectPtr MakeActivityManager()
{
    auto manager = std::make_shared<JavaObject>("android.app.ActivityManager");
    manager->AddMethod("getMemoryInfo", {JavaKind::Object},
                       [](const JavaArgs& args)
                       {
                           // An out parameter, as in Java: the caller creates the MemoryInfo
                           // object, this method fills its fields, and the call itself returns
                           // nothing.
                           JavaObjectPtr info = args[0].AsObject();
                           if (!info)
                               throw Engine::AndroidJavaException::NullPointer("getMemoryInfo: outInfo is null");
                           std::int64_t total = 0;
                           std::int64_t available = 0;
                           ReadMemory(total, available);
                           info->SetField("totalMem", total);
                           info->SetField("availMem", available);
                           // The threshold is a sixteenth of the total: 16 GiB gives 1 GiB, and
                           // memory counts as low only strictly below that. When nothing could be
                           // read both figures are 0, and 0 < 0 keeps lowMemory false.
                           info->SetField("threshold", total / 16);
                           info->SetField("lowMemory", available < total / 16);
                           return JavaValue();
                       });
    return manager;
}

// The names are the values of Android's Context service constants and are compared exactly, case
// included. Each known name gets an object with just the methods registered here.
JavaObjectPtr MakeSystemService(const AndroidServicesPtr& services, const std::string& name)
{
    if (name == "activity")
        return MakeActivityManager();
    if (name == "phone")
    {
        auto telephony = std::make_shared<JavaObject>("android.telephony.TelephonyManager");
        // Read from the facts when the method is called, not when the service object is made.
        telephony->AddMethod("getNetworkCountryIso", {},
                             [services](const JavaArgs&) { return JavaValue(services->config.networkCountryIso); });
        return telephony;
    }
    if (name == "uimode")
    {
        auto uiMode = std::make_shared<JavaObject>("android.app.UiModeManager");
        uiMode->AddMethod("getCurrentModeType", {},
                          [services](const JavaArgs&) { return JavaValue(services->config.uiModeType); });
        return uiMode;
    }
    return nullptr; // Context.getSystemService answers null for a service it does not know
}

// Context.getSharedPreferences(name, mode): reads of the desktop preference files (SharedPreferencesStore).
JavaObjectPtr MakeSharedPreferences(const std::string& name)
{
    // The lambdas copy the file name because they run long after this function has returned.
    // Nothing is cached in the object: both methods ask the store again on each call.
    auto preferences = std::make_shared<JavaObject>("android.app.SharedPreferencesImpl");
    preferences->AddMethod("getString", {JavaKind::String, JavaKind::String},
                           [name](const JavaArgs& args)
                           {
                               std::optional<std::string> value =
                                   SharedPreferencesStore::GetString(name, args[0].AsStringOrEmpty());
                               if (value)
                                   return JavaValue(*value);
                               // Reached only when the store has no value. The caller's default is
                               // handed back, and a null default stays null instead of turning
                               // into an empty string.
                               const std::string* fallback = args[1].AsString();
                               return fallback ? JavaValue(*fallback) : JavaValue(nullptr);
                           });
    // Uses the same lookup as getString, so it is true exactly when getString would find a stored
    // value and ignore its default.
    preferences->AddMethod(
        "contains", {JavaKind::String},
        [name](const JavaArgs& args)
        { return JavaValue(SharedPreferencesStore::GetString(name, args[0].AsStringOrEmpty()).has_value()); });
    return preferences;
}

// The methods every Context has. Lambdas hold the services, so an object handed out may outlive a reset.
void AddContextMethods(JavaObject& context, const AndroidServicesPtr& services)
{
    context.AddMethod("getPackageName", {},
                      [services](const JavaArgs&) { return JavaValue(services->config.packageName); });
    // Starts a chain such as getPackageManager().getPackageInfo(name, flags). Each step makes a
    // new object, so callers must not rely on two calls returning the same one.
    context.AddMethod("getPackageManager", {},
                      [services](const JavaArgs&) { return JavaValue(MakePackageManager(services)); });
    context.AddMethod("getResources", {}, [services](const JavaArgs&) { return JavaValue(MakeResources(services)); });
    context.AddMethod("getSystemService", {JavaKind::String},
                      [services](const JavaArgs& args)
                      { return JavaValue(MakeSystemService(services, args[0].AsStringOrEmpty())); });
    context.AddMethod("getApplicationInfo", {},
                      [services](const JavaArgs&)
                      {
                          auto info = std::make_shared<JavaObject>("android.content.pm.ApplicationInfo");
                          // Load reads no "uid" member, so a device file cannot change it; only
                          // code that fills the configuration itself can.
                          info->SetField("uid", services->config.uid);
                          info->SetField("packageName", services->config.packageName);
                          return JavaValue(info);
                      });
    // The mode in args[1] is ignored, and only the preference file's name is passed on.
    context.AddMethod("getSharedPreferences", {JavaKind::String, JavaKind::Int},
                      [](const JavaArgs& args) { return JavaValue(MakeSharedPreferences(args[0].AsStringOrEmpty())); });
    context.AddMethod("getContentResolver", {},
                      [](const JavaArgs&)
                      { return JavaValue(std::make_shared<JavaObject>("android.content.ContentResolver")); });
}

} // namespace

JavaObjectPtr MakeLocale(const AndroidDeviceConfig& config)
{
    auto locale = std::make_shared<JavaObject>("java.util.Locale");
    // Copied into the lambdas because config is only a reference, and the Locale may outlive the
    // object it refers to.
    std::string language = config.language;
    std::string country = config.country;
    locale->AddMethod("getLanguage", {}, [language](const JavaArgs&) { return JavaValue(language); });
    locale->AddMethod("getCountry", {}, [country](const JavaArgs&) { return JavaValue(country); });
    // Gives "de_AT" for "de" and "AT", and plain "de" without a trailing underscore when there is
    // no country.
    locale->AddMethod("toString", {},
                      [language, country](const JavaArgs&)
                      { return JavaValue(country.empty() ? language : language + "_" + country); });
    return locale;
}

// Makes two contexts with the same common methods: the activity, which is returned, and the
// application behind it.
JavaObjectPtr MakeDesktopActivity(const AndroidServicesPtr& services)
{
    auto application = std::make_shared<JavaObject>("android.app.Application");
    AddContextMethods(*application, services);
    // The application stores this lambda in itself, so a shared pointer would form a cycle and it
    // would never be freed. The weak pointer locks successfully as long as someone still holds the
    // application.
    application->AddMethod("getApplicationContext", {},
                           [weak = std::weak_ptr<JavaObject>(application)](const JavaArgs&)
                           { return JavaValue(weak.lock()); });

    auto activity = std::make_shared<JavaObject>("com.gameengine.player.EngineActivity");
    AddContextMethods(*activity, services);
    // A strong pointer here is no cycle, and it keeps the application alive as long as the
    // activity. Repeated calls on one activity return the same application object.
    activity->AddMethod("getApplicationContext", {}, [application](const JavaArgs&) { return JavaValue(application); });
    return activity;
}

} // namespace Sdk
