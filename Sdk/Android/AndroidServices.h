#pragma once
// State shared by the desktop Android classes of one registration: the device facts, the stable ids, the
// clipboard, the advertising-id reader and the lifecycle observers. The registered classes hold it; it goes
// away (stopping the reader's worker) when they are unregistered or the runtime is reset.
// Internal to Sdk/Android.
#include "Engine/Android/JavaObject.h"
#include "Engine/Android/JavaValue.h"
#include "Sdk/Android/AdvertisingIdReader.h"
#include "Sdk/Android/AndroidDeviceConfig.h"
#include "Sdk/Android/DesktopClipboard.h"
#include "Sdk/Android/StableId.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Sdk
{

struct AndroidServices
{
    explicit AndroidServices(AndroidDeviceConfig deviceConfig);

    AndroidDeviceConfig config;
    std::shared_ptr<StableId> deviceId;
    std::shared_ptr<StableId> advertisingId;
    DesktopClipboard clipboard;
    AdvertisingIdReader advertisingIdReader;

    std::mutex observersMutex;
    std::vector<Engine::JavaProxyPtr> lifecycleObservers;
};

using AndroidServicesPtr = std::shared_ptr<AndroidServices>;

// Each registers its group of classes in the JavaRuntime.
void RegisterSystemClasses(const AndroidServicesPtr& services);
void RegisterPluginClasses(const AndroidServicesPtr& services);
void RegisterMMKVClasses(const std::string& dataDir);

// The activity (a Context) whose methods lead to the package manager, resources and system services.
Engine::JavaObjectPtr MakeDesktopActivity(const AndroidServicesPtr& services);
// A java.util.Locale of the device's language and country.
Engine::JavaObjectPtr MakeLocale(const AndroidDeviceConfig& config);

// Plug-ins take a Context first; a null one fails as it would in Java.
void RequireContext(const Engine::JavaArgs& args, const char* method);

} // namespace Sdk
