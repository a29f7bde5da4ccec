/*
 * Turns app-event calls into recorder entries once a delayed start has finished. Init reads the
 * settings and posts a main-thread continuation that raises the initialized flag; the logging
 * calls test that flag through Ready before they reach AnalyticsRecorder. The shared State goes
 * back to its defaults on a World reset, after which Init has to run again.
 */
#include "Sdk/Analytics/FacebookSdk.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Analytics/AnalyticsSettings.h"
#include "Sdk/Analytics/ServiceThread.h"

#include <mutex>
#include <stdexcept>
#include <string>

namespace Sdk::Analytics
{

namespace
{

constexpr const char* kService = "facebook";

struct State
{
    bool initialized = false;
    bool throwOnLog = false;
};

State& TheState()
{
    // The reset assigns over this same static object, so a State reference stays valid across
    // worlds while its contents change.
    static State state;
    static std::once_flag once;
    std::call_once(once, [] { Engine::World::RegisterReset("Sdk.Analytics.Facebook", [] { state = State(); }); });
    return state;
}

bool Ready(const char* call)
{
    if (TheState().initialized)
        return true;
    Engine::Debug::LogWarning(std::string("[Facebook] ") + call + " before Init completed dropped");
    return false;
}

} // namespace

bool FacebookSdk::IsInitialized()
{
    return TheState().initialized;
}

void FacebookSdk::Init(std::function<void()> onInitComplete)
{
    const AnalyticsSettings::Facebook settings = AnalyticsSettings::Current().facebook;
    TheState().throwOnLog = settings.throwOnLog;
    ServiceThread::PostToMain(std::chrono::milliseconds(settings.initLatencyMs),
                              [onInitComplete = std::move(onInitComplete)]
                              {
                                  // Raised before the callback runs, so events logged from inside
                                  // the callback are accepted.
                                  TheState().initialized = true;
                                  if (onInitComplete)
                                      onInitComplete();
                              });
}

void FacebookSdk::ActivateApp()
{
    if (Ready("ActivateApp"))
        AnalyticsRecorder::Record(kService, "fb_mobile_activate_app", nlohmann::ordered_json::array());
}

void FacebookSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                              const nlohmann::ordered_json& parameters)
{
    if (!Ready("LogAppEvent"))
        return;
    // Tested after Ready: a call made before Init completes is dropped with a warning even when
    // throwOnLog is set.
    if (TheState().throwOnLog)
        throw std::runtime_error("FacebookSdk.LogAppEvent failed (throwOnLog)");
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    // An absent value leaves the key out, while a value of 0 is recorded as 0, so the two stay
    // distinguishable.
    if (valueToSum)
        extra["valueToSum"] = *valueToSum;
    AnalyticsRecorder::Record(kService, name, AnalyticsRecorder::ParamsOf(parameters), std::move(extra));
}

} // namespace Sdk::Analytics
