#pragma once
// Runtime-permission checks through the engine: permissions already granted are answered at once, the rest are
// requested together and answered as the player decides (granted true; denied, or denied for good, false).
// The callback of the last check is kept in PermissionCallback. Main thread only.
#include "Engine/Events/Delegate.h"

#include <string>
#include <vector>

namespace Kelvo::Tools
{

class AndroidPermissionChecker
{
public:
    using Callback = Engine::Action<const std::string&, bool>;

    static void CheckPermission(const std::vector<std::string>& permissions, Callback callback);

    static Callback PermissionCallback;
};

} // namespace Kelvo::Tools
