/*
 * Builds parameter lists for analytics events and hands them to the recorder, and answers
 * app-instance id requests from the service thread. The LogEvent overloads meet in Send, which
 * applies the dependency check and the configured failure before recording. Settings are read
 * lazily, once per world, into a shared State that both Send and the id request reach through
 * Loaded. Crash-reporter calls go to the recorder under their own service name.
 */
#include "Sdk/Analytics/FirebaseAnalytics.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Analytics/AnalyticsSettings.h"
#include "Sdk/Analytics/FirebaseApp.h"
#include "Sdk/Analytics/ServiceThread.h"
#include "Sdk/Android/StableId.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Sdk::Analytics
{

namespace
{

constexpr const char* kService = "firebase";

// The settings of one world. A once_flag can be neither copied nor moved, so a reset swaps in a
// new object instead of assigning over this one, and the fresh flag makes the next Loaded call
// read the settings again.
struct State
{
    std::once_flag loaded;
    bool throwOnLog = false;
    std::atomic<int> failuresLeft{0};
    int latencyMs = 0;
};

std::shared_ptr<State>& Current()
{
    static std::shared_ptr<State> state = std::make_shared<State>();
    return state;
}

// Main thread.
State& Loaded()
{
    static std::once_flag once;
    std::call_once(once,
                   [] {
                       Engine::World::RegisterReset("Sdk.Analytics.FirebaseAnalytics",
                                                    [] { Current() = std::make_shared<State>(); });
                   });
    // The reference points into the current world's object and must not be kept across a reset,
    // which drops that object.
    State& state = *Current();
    std::call_once(state.loaded,
                   [&state]
                   {
                       const AnalyticsSettings::Firebase settings = AnalyticsSettings::Current().firebase;
                       state.throwOnLog = settings.throwOnLog;
                       state.failuresLeft = settings.instanceIdFailures;
                       state.latencyMs = settings.instanceIdLatencyMs;
                   });
    return state;
}

void Send(std::string_view name, nlohmann::ordered_json params)
{
    // Availability is tested first, so an early call throws this error whatever throwOnLog says,
    // and without loading the settings.
    if (!FirebaseApp::IsAvailable())
        throw std::runtime_error("FirebaseAnalytics.LogEvent before the dependency check");
    if (Loaded().throwOnLog)
        throw std::runtime_error("FirebaseAnalytics.LogEvent failed (throwOnLog)");
    AnalyticsRecorder::Record(kService, name, std::move(params));
}

nlohmann::ordered_json Entry(const Parameter& parameter)
{
    // The visitor is instantiated for each alternative of the variant, so text, integer and
    // floating-point values reach Param with their own type.
    return std::visit([&](const auto& value) { return AnalyticsRecorder::Param(parameter.name, value); },
                      parameter.value);
}

} // namespace

void FirebaseAnalytics::LogEvent(std::string_view name)
{
    Send(name, nlohmann::ordered_json::array());
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value)
{
    // Wrapped in a one-element array, so this event has the same shape as one logged through the
    // vector overload.
    Send(name, nlohmann::ordered_json::array({AnalyticsRecorder::Param(parameterName, value)}));
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value)
{
    Send(name, nlohmann::ordered_json::array({AnalyticsRecorder::Param(parameterName, value)}));
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, double value)
{
    Send(name, nlohmann::ordered_json::array({AnalyticsRecorder::Param(parameterName, value)}));
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters)
{
    nlohmann::ordered_json params = nlohmann::ordered_json::array();
    for (const Parameter& parameter : parameters)
        params.push_back(Entry(parameter));
    Send(name, std::move(params));
}

void FirebaseAnalytics::GetAnalyticsInstanceIdAsync(InstanceIdCallback onServiceThread)
{
    State& state = Loaded();
    // fetch_sub returns the count before the decrement. With instanceIdFailures at 2, successive
    // requests see 2, 1 and 0: the first two fail and the third succeeds. The outcome is fixed
    // when the request is made, not when it is answered.
    const bool fail = state.failuresLeft.fetch_sub(1) > 0;
    // Path and outcome are captured by value, so the queued work does not touch State, which a
    // reset may have replaced by then.
    const std::string path = Engine::Application::persistentDataPath() + "/sdk/firebase_instance_id";
    ServiceThread::Post(std::chrono::milliseconds(state.latencyMs),
                        [fail, path, callback = std::move(onServiceThread)]
                        {
                            // A request without a callback has still used up one of the configured
                            // failures.
                            if (!callback)
                                return;
                            // The callback gets either no id and an error text, or an id and an
                            // empty error. The id lookup itself also runs on the service thread.
                            if (fail)
                                callback(std::nullopt, "instance id request failed (instanceIdFailures)");
                            else
                                callback(StableId(path, StableId::Form::Hex16).Get(), "");
                        });
}

void FirebaseCrashlytics::LogException(std::string_view what)
{
    AnalyticsRecorder::Record("crashlytics", "exception",
                              nlohmann::ordered_json::array({AnalyticsRecorder::Param("what", what)}));
}

void FirebaseCrashlytics::Log(std::string_view message)
{
    AnalyticsRecorder::Record("crashlytics", "log",
                              nlohmann::ordered_json::array({AnalyticsRecorder::Param("message", message)}));
}

} // namespace Sdk::Analytics
