/*
 * Turns one permission request into a question event followed by a granted or denied event, by one
 * of two routes. The bool in these events names the route: false for the system dialog, true for
 * the settings page. The owner must pass focus changes on to OnApplicationFocus, since the
 * settings route gets its answer only there.
 */
#include "Notification/Scripts/NotificationPermissionHelper.h"

#include "Engine/Android/Permission.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/DeviceUtilities.h"
#include "Notification/Scripts/NotificationUtilities.h"

namespace Kelvo::Notification
{

void NotificationPermissionHelper::RegisterPermission(bool guide)
{
    if (NotificationUtilities::HasNotificationPermission())
        return;
    if (!CPlayerPrefs::GetBool(Constants::KEY_USER_CHECKED_NOTIFICATION, false))
    {
        // Stored before asking, so this branch is taken once. Below SDK 33 it shows no dialog and
        // goes on to the rationale test.
        CPlayerPrefs::SetBool(Constants::KEY_USER_CHECKED_NOTIFICATION, true);
        if (DeviceUtilities::GetAndroidVersion() >= kFirstDialogSdk)
        {
            AskSystem();
            return;
        }
    }
    if (NotificationUtilities::ShouldShowRequestPermissionRationale())
        AskSystem();
    else
        OpenSettingsPage(guide);
}

void NotificationPermissionHelper::AskSystem()
{
    OnRegisterPermission.Invoke(false);
    if (Engine::Permission::HasUserAuthorizedPermission(POST_NOTIFICATIONS))
    {
        PermissionDenied.Invoke(false);
        return;
    }
    auto callbacks = std::make_shared<Engine::PermissionCallbacks>();
    // Needs a shared_ptr owner: without one the reference is empty and each dialog answer is
    // dropped.
    std::weak_ptr<NotificationPermissionHelper> self = weak_from_this();
    auto answer = [self](bool granted)
    {
        return [self, granted](const std::string& permission)
        {
            std::shared_ptr<NotificationPermissionHelper> helper = self.lock();
            if (!helper || permission != POST_NOTIFICATIONS)
                return;
            if (granted)
                helper->PermissionGranted.Invoke(false);
            else
                helper->PermissionDenied.Invoke(false);
        };
    };
    callbacks->PermissionGranted += answer(true);
    callbacks->PermissionDenied += answer(false);
    callbacks->PermissionDeniedAndDontAskAgain += answer(false);
    Engine::Permission::RequestUserPermission(POST_NOTIFICATIONS, callbacks);
}

void NotificationPermissionHelper::OpenSettingsPage(bool guide)
{
    // Set before leaving the game: if the page fails to open, the next focus gain still answers
    // the question.
    _checked = true;
    OnRegisterPermission.Invoke(true);
    NotificationUtilities::OpenSettings(guide);
}

void NotificationPermissionHelper::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus || !_checked)
        return;
    // Cleared before the events, so a settings question that a listener asks from its handler
    // keeps its own flag.
    _checked = false;
    if (NotificationUtilities::HasNotificationPermission())
        PermissionGranted.Invoke(true);
    else
        PermissionDenied.Invoke(true);
}

} // namespace Kelvo::Notification
