/*
 * Sets up the emulated Android side: it loads or takes a device configuration, builds one shared
 * AndroidServices from it, registers the Java classes and finally sets the current activity.
 */
#include "Sdk/Android/AndroidClasses.h"

#include "Engine/Android/JavaRuntime.h"
#include "Engine/Core/Application.h"
#include "Sdk/Android/AndroidServices.h"
#include "Sdk/Notification/DesktopNotifications.h"

namespace Sdk
{

void RegisterAndroidClasses()
{
    RegisterAndroidClasses(AndroidDeviceConfig::Load(Engine::Application::persistentDataPath()));
}

void RegisterAndroidClasses(const AndroidDeviceConfig& device)
{
    AndroidDeviceConfig config = device;
    // A version from the configuration wins, then the application's own, then "1.0.0".
    if (config.versionName.empty())
        config.versionName = Engine::Application::version().empty() ? "1.0.0" : Engine::Application::version();
    auto services = std::make_shared<AndroidServices>(config);
    RegisterMMKVClasses(config.dataDir);
    RegisterSystemClasses(services);
    RegisterPluginClasses(services);
    DesktopNotifications::Register(config.dataDir, config.sdkInt);
    // Without an activity, null is set explicitly instead of leaving the current one untouched.
    Engine::JavaRuntime::SetCurrentActivity(config.hasActivity ? MakeDesktopActivity(services) : nullptr);
}

} // namespace Sdk
