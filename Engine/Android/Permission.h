#pragma once
// Android runtime permissions. The game asks HasUserAuthorizedPermission and RequestUserPermission(s) with
// callbacks for granted, denied, and denied with "don't ask again"; answers come on the main thread in a later
// frame (the early-update phase of the next Player::Step), never inside the request, as a system dialog would.
// The desktop model of the device: each permission has a status (not granted until a status is set or the player
// grants it) and the answer the player will give to its dialog (Grant unless set otherwise). As on Android, a
// permission denied twice becomes DeniedDontAskAgain, and requesting it again answers at once without a dialog.
// Main thread only. World::Reset forgets statuses, answers and pending requests.
#include "Engine/Events/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class PermissionCallbacks
{
public:
    Event<const std::string&> PermissionGranted;
    Event<const std::string&> PermissionDenied;
    Event<const std::string&> PermissionDeniedAndDontAskAgain;
};

enum class PermissionStatus
{
    NotGranted,
    Granted,
    Denied,
    DeniedDontAskAgain,
};

enum class PermissionAnswer
{
    Grant,
    Deny,
    DenyAndDontAskAgain,
};

class Permission
{
public:
    static bool HasUserAuthorizedPermission(const std::string& permission);
    // True after one denial: Android then wants the app to explain before asking again.
    static bool ShouldShowRequestPermissionRationale(const std::string& permission);
    static void RequestUserPermission(const std::string& permission,
                                      std::shared_ptr<PermissionCallbacks> callbacks = nullptr);
    static void RequestUserPermissions(const std::vector<std::string>& permissions,
                                       std::shared_ptr<PermissionCallbacks> callbacks = nullptr);

    // Device model, for the host's settings and tests.
    static void SetStatus(const std::string& permission, PermissionStatus status);
    static PermissionStatus status(const std::string& permission);
    static void SetPlayerAnswer(const std::string& permission, PermissionAnswer answer);
    // Answers every request made so far; the frame loop calls it, tests may call it directly.
    static void DeliverPendingAnswers();
    static int pendingRequestCount();
    static void Reset();
};

} // namespace Engine
