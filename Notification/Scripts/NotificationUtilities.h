#pragma once
// The notification plug-in's static calls, each made with the current activity.
//
// Decisions:
// - A call that cannot be made (no plug-in class, no activity, a failure inside it) logs one error line and
//   answers false or "", so a plug-in fault never escapes into the start-up chain or a permission answer.
#include <string>

namespace Kelvo::Notification
{

class NotificationUtilities
{
public:
    static bool HasNotificationPermission();
    static bool ShouldShowRequestPermissionRationale();
    static void OpenSettings(bool needGuide);
    static std::string GetFirebaseMessageToken();
    static bool IsPermissionPermanentlyDenied(const std::string& permission);
    static bool HasOverlayPermission();
    static void OpenOverlayPermissionSettings(bool needGuide);
    static void UpdateHasPopup(bool hasPopup);
};

} // namespace Kelvo::Notification
