#pragma once
// Installs the desktop implementations of the Android classes the game reaches through the Java bridge, under
// their Java names: the MMKV key-value store, the maker's plug-ins (device, clipboard, share, process and
// vibrator tools, advertising-id reader, installer query, the notification scheduler), the system classes and services the game reads
// (Build, Build$VERSION, PackageManager, Resources, Locale, Settings$Global, ActivityManager, telephony, ui mode,
// Toast, AdvertisingIdClient), and the current activity (none when the device file says "hasActivity": false).
// Called once by the host at start-up; tests call it per test after World::Reset. Registering again replaces
// the previous registration.
#include "Sdk/Android/AndroidDeviceConfig.h"

namespace Sdk
{

// The device of the data folder: AndroidDeviceConfig::Load(Application::persistentDataPath()).
void RegisterAndroidClasses();
void RegisterAndroidClasses(const AndroidDeviceConfig& config);

} // namespace Sdk
