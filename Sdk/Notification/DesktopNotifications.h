#pragma once
// Desktop stand-in for the maker's local-notification plug-in, registered as the Java class
// "com.kelvo.notification.UnityNotification" (static getInstance(), the instance calls and the static permission
// and settings calls). Its whole state lives in "<data>/sdk/notifications.json", written after every change.
//
// Scheduling, as this stand-in does it: once initialised, configured and started, and while enabled and allowed,
// every entry of the configuration's "notifications" falls due each day at its local hour:minute (a non-"loop"
// entry once), except within `skipHour` hours of the install time. A notification that falls due while the game
// runs is written to the engine's log ("[UnityNotification] show ...") with the title and text of the current
// language (English when it has none) and recorded in "shown".
//
// The device model: notifications are allowed when the app-level switch ("appEnabled", default on) is on and, from
// Android 13 (SDK 33) on, the runtime permission "android.permission.POST_NOTIFICATIONS" is granted (the engine's
// Permission model). openSettings plays the player on the settings page: it leaves the app (focus lost), applies
// the configured answer ("settingsAnswer": true turns the switch on and grants the permission, false changes
// nothing) and comes back (focus regained), as the next frames deliver.
//
// Decisions:
// - Due checks run on the main thread once per second from a frame phase handler, against the engine's wall
//   clock (tests drive it); only moments passed while the game runs count, as on a phone the app would not log.
// - A state file that does not parse is replaced by a fresh state with one warning line.
// - Every call of the plug-in is also recorded by name for tests (calls()).
#include <string>
#include <vector>

namespace Sdk
{

class DesktopNotifications
{
public:
    static constexpr const char* kClassName = "com.kelvo.notification.UnityNotification";
    static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";

    // Registers the class for the device of `dataDir` running SDK level `sdkInt`.
    static void Register(const std::string& dataDir, int sdkInt);

    static std::string StatePath(const std::string& dataDir);
    // The device model, for the desktop's settings and tests.
    static void SetAppEnabled(bool enabled);
    static void SetSettingsAnswer(bool turnsOn);
    static std::vector<std::string> calls();
    // Runs the due check now (the frame handler calls it once per second).
    static void CheckDue();
};

} // namespace Sdk
