/*
 * Simulates the dependency check that unlocks the analytics calls. CheckAndFixDependenciesAsync
 * turns the configured status name into an enum value, then reports it from a delayed main-thread
 * continuation, raising a shared flag if the status is Available. IsAvailable reads that flag and
 * DefaultInstance depends on it; a World reset lowers it again.
 */
#include "Sdk/Analytics/FirebaseApp.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/AnalyticsSettings.h"
#include "Sdk/Analytics/ServiceThread.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>

namespace Sdk::Analytics
{

namespace
{

// Indexed by the enum's value in both directions, so the order must match DependencyStatus:
// "UnavailablePermission" sits at index 4 and Parse casts 4 to that enumerator. A new status has
// to be added at the same place in both.
constexpr std::array<const char*, 8> kNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavilableMissing",   "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

std::atomic<bool> g_Available{false};

DependencyStatus Parse(const std::string& name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<DependencyStatus>(i);
    Engine::Debug::LogWarning("[Analytics] unknown dependencyStatus " + name + ", UnavailableOther used");
    return DependencyStatus::UnavailableOther;
}

void EnsureResetRegistered()
{
    static std::once_flag once;
    std::call_once(once,
                   [] { Engine::World::RegisterReset("Sdk.Analytics.FirebaseApp", [] { g_Available = false; }); });
}

} // namespace

std::string ToString(DependencyStatus status)
{
    // A value cast from outside the enum falls back to the last name instead of reading past the
    // array.
    const auto index = static_cast<std::size_t>(status);
    return index < kNames.size() ? kNames[index] : "UnavailableOther";
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread)
{
    EnsureResetRegistered();
    const AnalyticsSettings::Firebase settings = AnalyticsSettings::Current().firebase;
    // Parsed at the call, so an unknown name is warned about at once and not after the latency.
    const DependencyStatus status = Parse(settings.dependencyStatus);
    ServiceThread::PostToMain(std::chrono::milliseconds(settings.checkLatencyMs),
                              [status, onMainThread = std::move(onMainThread)]
                              {
                                  // Raised before the callback, which may therefore call
                                  // DefaultInstance straight away. A later check with another
                                  // status does not lower the flag.
                                  if (status == DependencyStatus::Available)
                                      g_Available = true;
                                  if (onMainThread)
                                      onMainThread(status);
                              });
}

std::shared_ptr<FirebaseApp> FirebaseApp::DefaultInstance()
{
    if (!IsAvailable())
        throw std::logic_error("FirebaseApp used before its dependencies were resolved");
    // The app object outlives World resets; the test above is what closes access to it in a new
    // world.
    static const auto app = std::make_shared<FirebaseApp>();
    return app;
}

bool FirebaseApp::IsAvailable()
{
    return g_Available.load();
}

} // namespace Sdk::Analytics
