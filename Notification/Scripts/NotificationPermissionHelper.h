#pragma once
// Asks for the notification permission: the system dialog while Android still shows it (the first question from
// Android 13 on, or while it wants a rationale), else the app's notification settings page, whose answer is read
// when the game next regains focus. Each question raises OnRegisterPermission, then one answer.
//
// Decisions:
// - When the runtime permission is already granted but the plug-in still says notifications are not allowed (the
//   app-level switch is off), no dialog can be shown: the question is answered as refused at once, so no listener
//   waits for ever.
// - Dialog answers are delivered only while the helper is alive (the request holds a weak reference).
// Main thread only.
#include "Engine/Events/Event.h"

#include <memory>

namespace Kelvo::Notification
{

class NotificationPermissionHelper : public std::enable_shared_from_this<NotificationPermissionHelper>
{
public:
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
    static constexpr int kFirstDialogSdk = 33;

    Engine::Event<bool> OnRegisterPermission;
    Engine::Event<bool> PermissionGranted;
    Engine::Event<bool> PermissionDenied;

    void RegisterPermission(bool guide);
    void OnApplicationFocus(bool hasFocus);

private:
    void AskSystem();
    void OpenSettingsPage(bool guide);

    bool _checked = false;
};

} // namespace Kelvo::Notification
