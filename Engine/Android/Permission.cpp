/*
 * Requests are queued and answered later: RequestUserPermissions appends to a pending list, and
 * DeliverPendingAnswers works out a status for each requested permission and reports it through
 * that request's callbacks. Statuses, planned answers, denial counts and the queue share one
 * static Device. Apart from Reset, the public methods reach it through Ready, which installs the
 * reset and frame hooks on first use, so no start-up call is needed.
 */
#include "Engine/Android/Permission.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <map>
#include <mutex>

namespace Engine
{

namespace
{

// The callbacks are shared so they stay alive until delivery even if the caller drops its own
// pointer. They may be null: the status still changes, but nobody is told.
struct Request
{
    std::vector<std::string> permissions;
    std::shared_ptr<PermissionCallbacks> callbacks;
};

struct Device
{
    // A permission without an entry counts as NotGranted.
    std::map<std::string, PermissionStatus> statuses;
    std::map<std::string, PermissionAnswer> answers;
    // Deny answers counted since the last SetStatus or Reset; Answer makes the second one
    // permanent.
    std::map<std::string, int> denials;
    std::vector<Request> pending;
};

Device& TheDevice()
{
    static Device device;
    return device;
}

// Hooks into the frame loop and World::Reset once, on first use.
Device& Ready()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       World::RegisterReset("Engine.Permission", &Permission::Reset);
                       Player::AddPhaseHandler(FramePhase::EarlyUpdate, &Permission::DeliverPendingAnswers);
                   });
    return TheDevice();
}

template <class M, class K, class V>
V Lookup(const M& map, const K& key, V fallback)
{
    auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// The player's answer to one dialog, applied to the device.
PermissionStatus Answer(Device& device, const std::string& permission)
{
    PermissionStatus current = Lookup(device.statuses, permission, PermissionStatus::NotGranted);
    // These two statuses are final: the planned answer is not even looked up, so a granted
    // permission stays granted when the answer is Deny, until SetStatus or Reset changes it.
    if (current == PermissionStatus::Granted || current == PermissionStatus::DeniedDontAskAgain)
        return current;
    PermissionStatus result = PermissionStatus::Granted;
    switch (Lookup(device.answers, permission, PermissionAnswer::Grant))
    {
    case PermissionAnswer::Grant:
        break;
    case PermissionAnswer::Deny:
        // A missing count starts at 0, so the first Deny makes it 1 and gives Denied, and the
        // second makes it 2 and gives DeniedDontAskAgain.
        result = ++device.denials[permission] >= 2 ? PermissionStatus::DeniedDontAskAgain : PermissionStatus::Denied;
        break;
    case PermissionAnswer::DenyAndDontAskAgain:
        result = PermissionStatus::DeniedDontAskAgain;
        break;
    }
    device.statuses[permission] = result;
    return result;
}

void Notify(const PermissionCallbacks& callbacks, const std::string& permission, PermissionStatus status)
{
    InvokeGuarded(
        [&]
        {
            switch (status)
            {
            case PermissionStatus::Granted:
                callbacks.PermissionGranted.Invoke(permission);
                break;
            case PermissionStatus::DeniedDontAskAgain:
                callbacks.PermissionDeniedAndDontAskAgain.Invoke(permission);
                break;
            case PermissionStatus::NotGranted:
            case PermissionStatus::Denied:
                callbacks.PermissionDenied.Invoke(permission);
                break;
            }
        });
}

} // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& permission)
{
    return status(permission) == PermissionStatus::Granted;
}

bool Permission::ShouldShowRequestPermissionRationale(const std::string& permission)
{
    return status(permission) == PermissionStatus::Denied;
}

void Permission::RequestUserPermission(const std::string& permission, std::shared_ptr<PermissionCallbacks> callbacks)
{
    RequestUserPermissions({permission}, std::move(callbacks));
}

void Permission::RequestUserPermissions(const std::vector<std::string>& permissions,
                                        std::shared_ptr<PermissionCallbacks> callbacks)
{
    Ready().pending.push_back(Request{permissions, std::move(callbacks)});
}

void Permission::SetStatus(const std::string& permission, PermissionStatus status)
{
    Device& device = Ready();
    device.statuses[permission] = status;
    // Denied counts as one denial already made, so the next Deny reaches 2 and becomes permanent.
    // Other statuses start the count afresh.
    device.denials[permission] = status == PermissionStatus::Denied ? 1 : 0;
}

PermissionStatus Permission::status(const std::string& permission)
{
    return Lookup(Ready().statuses, permission, PermissionStatus::NotGranted);
}

void Permission::SetPlayerAnswer(const std::string& permission, PermissionAnswer answer)
{
    Ready().answers[permission] = answer;
}

void Permission::DeliverPendingAnswers()
{
    Device& device = Ready();
    std::vector<Request> requests;
    requests.swap(device.pending); // callbacks may request again; those wait for the next frame
    for (const Request& request : requests)
    {
        for (const std::string& permission : request.permissions)
        {
            // The status is stored before the callback runs, so a callback that queries the
            // permission sees the new value. A permission listed twice in one request is answered
            // twice: with Deny it becomes Denied, then DeniedDontAskAgain.
            PermissionStatus result = Answer(device, permission);
            if (request.callbacks)
                Notify(*request.callbacks, permission, result);
        }
    }
}

int Permission::pendingRequestCount()
{
    return static_cast<int>(Ready().pending.size());
}

void Permission::Reset()
{
    // Clearing needs no hooks, and the once flag is left alone, so hooks already installed are not
    // registered a second time.
    Device& device = TheDevice();
    device.statuses.clear();
    device.answers.clear();
    device.denials.clear();
    device.pending.clear();
}

} // namespace Engine
