#pragma once
// Stand-in of the mobile-analytics SDK's event calls, its app-instance id and its crash reporter. Events are
// recorded under "firebase" (AnalyticsRecorder), crash-reporter calls under "crashlytics".
//
// Decisions:
// - Like the real SDK, the calls are usable only after the dependency check answered Available
//   (FirebaseApp.h); before that, and when the settings say "throwOnLog", a log call throws std::runtime_error.
// - The app-instance id answers on the service thread after its latency; the first "instanceIdFailures"
//   requests of a world fail (nullopt and an error text). The id is stable across restarts (a file in
//   "<data>/sdk/").
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sdk::Analytics
{

struct Parameter
{
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class FirebaseAnalytics
{
public:
    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);
    static void LogEvent(std::string_view name, std::string_view parameterName, double value);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    using InstanceIdCallback = std::function<void(std::optional<std::string> id, std::string error)>;
    // `onServiceThread` runs on the service thread.
    static void GetAnalyticsInstanceIdAsync(InstanceIdCallback onServiceThread);
};

class FirebaseCrashlytics
{
public:
    static void LogException(std::string_view what);
    static void Log(std::string_view message);
};

} // namespace Sdk::Analytics
