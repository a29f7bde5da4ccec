#pragma once
// Stand-in of the mobile-analytics SDK's app object and its dependency check. The check runs on the service
// thread for the configured latency and answers on the main thread (the SDK's main-thread continuation) with the
// configured status; the app, its analytics and its crash reporter are usable once a check answered Available.
#include <functional>
#include <memory>
#include <string>

namespace Sdk::Analytics
{

enum class DependencyStatus
{
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string ToString(DependencyStatus status);

class FirebaseApp
{
public:
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread);
    // The default app; throws std::logic_error until a check answered Available.
    static std::shared_ptr<FirebaseApp> DefaultInstance();
    static bool IsAvailable();

    const std::string& name() const { return m_Name; }

private:
    std::string m_Name = "[DEFAULT]";
};

} // namespace Sdk::Analytics
