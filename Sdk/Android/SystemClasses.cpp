// Android system classes as far as the game calls them: android.os.Build and Build$VERSION, Settings$Global,
// java.util.Locale, android.widget.Toast (a shown toast is a log line), ActivityManager$MemoryInfo and the
// play-services AdvertisingIdClient.
#include "Engine/Android/AndroidJavaException.h"
#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Debug.h"
#include "Sdk/Android/AndroidServices.h"

namespace Sdk
{

using Engine::JavaArgs;
using Engine::JavaClass;
using Engine::JavaKind;
using Engine::JavaObject;
using Engine::JavaValue;

namespace
{

// Takes the plain config, since no handler is kept here: the values are handed over as constants
// while this runs.
void RegisterBuild(const AndroidDeviceConfig& config)
{
    JavaClass build("android.os.Build");
    build.StaticConstant("MANUFACTURER", config.manufacturer)
        .StaticConstant("MODEL", config.model)
        .StaticConstant("BRAND", config.brand);
    Engine::JavaRuntime::Register(std::move(build));

    // Nested Java classes go by their binary name with a $, so VERSION is registered as a class of
    // its own, not as a member of Build.
    JavaClass version("android.os.Build$VERSION");
    version.StaticConstant("SDK_INT", config.sdkInt).StaticConstant("RELEASE", config.release);
    Engine::JavaRuntime::Register(std::move(version));
}

void RegisterSettings(const AndroidServicesPtr& services)
{
    JavaClass settings("android.provider.Settings$Global");
    settings.StaticMethod("getString", {JavaKind::Object, JavaKind::String},
                          [services](const JavaArgs& args)
                          {
                              // Tested by hand because the first argument is Android's content
                              // resolver, not a context.
                              if (args[0].isNull())
                                  throw Engine::AndroidJavaException::NullPointer("Settings.Global.getString");
                              // "device_name" is the one setting known here. Another name, say
                              // "airplane_mode_on", gives the empty value, as Android answers null
                              // for a setting it does not have.
                              bool deviceName = args[1].AsStringOrEmpty() == "device_name";
                              return deviceName ? JavaValue(services->config.deviceName) : JavaValue();
                          });
    Engine::JavaRuntime::Register(std::move(settings));
}

void RegisterLocale(const AndroidServicesPtr& services)
{
    JavaClass locale("java.util.Locale");
    // MakeLocale is called at each request, so the config is read then and not at registration.
    locale.StaticMethod("getDefault", {},
                        [services](const JavaArgs&) { return JavaValue(MakeLocale(services->config)); });
    Engine::JavaRuntime::Register(std::move(locale));
}

void RegisterToast()
{
    JavaClass toast("android.widget.Toast");
    // Android's own values for the two constants. makeText takes the duration as its third
    // argument and leaves it unused.
    toast.StaticConstant("LENGTH_SHORT", 0).StaticConstant("LENGTH_LONG", 1);
    toast.StaticMethod("makeText", {JavaKind::Object, JavaKind::String, JavaKind::Int},
                       [](const JavaArgs& args)
                       {
                           RequireContext(args, "Toast.makeText");
                           auto made = std::make_shared<JavaObject>("android.widget.Toast");
                           std::string text = args[1].AsStringOrEmpty();
                           // Making a toast logs nothing; each show() logs the text once. The text
                           // is a copy, as args may be gone by the time show() is called.
                           made->AddMethod("show", {},
                                           [text](const JavaArgs&)
                                           {
                                               Engine::Debug::Log("[Toast] " + text);
                                               return JavaValue();
                                           });
                           return JavaValue(made);
                       });
    Engine::JavaRuntime::Register(std::move(toast));
}

void RegisterMemoryInfo()
{
    JavaClass memoryInfo("android.app.ActivityManager$MemoryInfo");
    // Each construction makes a new object with zeros and false, as Java sets fresh fields. The
    // int64 type matters: the first three are long in Java, and a plain 0 is an int.
    memoryInfo.Constructs({},
                          [](const JavaArgs&)
                          {
                              auto info = std::make_shared<JavaObject>("android.app.ActivityManager$MemoryInfo");
                              info->SetField("totalMem", std::int64_t{0});
                              info->SetField("availMem", std::int64_t{0});
                              info->SetField("threshold", std::int64_t{0});
                              info->SetField("lowMemory", false);
                              return info;
                          });
    Engine::JavaRuntime::Register(std::move(memoryInfo));
}

void RegisterAdvertisingIdClient(const AndroidServicesPtr& services)
{
    JavaClass client("com.google.android.gms.ads.identifier.AdvertisingIdClient");
    client.StaticMethod(
        "getAdvertisingIdInfo", {JavaKind::Object},
        [services](const JavaArgs& args)
        {
            RequireContext(args, "AdvertisingIdClient.getAdvertisingIdInfo");
            auto info = std::make_shared<JavaObject>("com.google.android.gms.ads.identifier.AdvertisingIdClient$Info");
            // The id and the flag are taken when the info is made and its methods hold copies, so
            // one info object keeps giving the same answers. The id is returned even when tracking
            // is limited.
            std::string id = services->advertisingId->Get();
            bool limited = services->config.limitAdTracking;
            info->AddMethod("getId", {}, [id](const JavaArgs&) { return JavaValue(id); });
            info->AddMethod("isLimitAdTrackingEnabled", {}, [limited](const JavaArgs&) { return JavaValue(limited); });
            return JavaValue(info);
        });
    Engine::JavaRuntime::Register(std::move(client));
}

} // namespace

// The config must be filled in by now: RegisterBuild reads it at once, while the handlers that use
// it look when called. The order among these calls is free.
void RegisterSystemClasses(const AndroidServicesPtr& services)
{
    RegisterBuild(services->config);
    RegisterSettings(services);
    RegisterLocale(services);
    RegisterToast();
    RegisterMemoryInfo();
    RegisterAdvertisingIdClient(services);
}

} // namespace Sdk
