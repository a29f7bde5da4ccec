/*
 * Splits the wanted permissions into granted ones, answered during the call, and the rest,
 * answered by engine events after one joint request. Both ways go through Answer, which reads the
 * shared static callback at that moment.
 */
#include "NativeBridges/Tools/AndroidPermissionChecker.h"

#include "Engine/Android/Permission.h"
#include "Engine/Core/World.h"

#include <memory>
#include <mutex>

namespace Kelvo::Tools
{

AndroidPermissionChecker::Callback AndroidPermissionChecker::PermissionCallback;

namespace
{
void Answer(const std::string& permission, bool granted)
{
    if (AndroidPermissionChecker::PermissionCallback)
        AndroidPermissionChecker::PermissionCallback(permission, granted);
}
} // namespace

void AndroidPermissionChecker::CheckPermission(const std::vector<std::string>& permissions, Callback callback)
{
    // The reset hook is registered once per process; a world reset empties the static callback, so
    // the old caller gets no further answers.
    static std::once_flag once;
    std::call_once(
        once, [] { Engine::World::RegisterReset("Kelvo.AndroidPermissionChecker", [] { PermissionCallback = {}; }); });

    // Stored before the loop, because Answer already uses it there for permissions that are
    // granted.
    PermissionCallback = std::move(callback);
    std::vector<std::string> requests;
    for (const std::string& permission : permissions)
    {
        if (Engine::Permission::HasUserAuthorizedPermission(permission))
            Answer(permission, true);
        else
            requests.push_back(permission);
    }
    auto callbacks = std::make_shared<Engine::PermissionCallbacks>();
    callbacks->PermissionGranted += [](const std::string& permission) { Answer(permission, true); };
    callbacks->PermissionDenied += [](const std::string& permission) { Answer(permission, false); };
    callbacks->PermissionDeniedAndDontAskAgain += [](const std::string& permission) { Answer(permission, false); };
    Engine::Permission::RequestUserPermissions(requests, callbacks);
}

} // namespace Kelvo::Tools
