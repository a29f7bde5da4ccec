#pragma once
// Desktop stand-in for the remote-configuration SDK. The "server" is the file "<data>/sdk/remote_config.json":
//   {"latencyMs": 200, "fetchFails": false, "throwOnFetch": false, "values": {"NewUserAdLTVTOP10_US": 0.35}}
// A fetch reads it on the SDK's own thread after the latency and continues on the main thread with its status;
// activation makes the fetched values the active ones and keeps them in "<data>/sdk/remote_config_active.json",
// so a later launch starts with them, as the real SDK keeps its activated values. A value is the active one, else
// the registered default, else empty (source Static).
//
// Decisions:
// - A fetch within the cache expiration of the last successful one completes without reading the file.
// - "fetchFails" makes every fetch complete Faulted; "throwOnFetch" makes FetchAsync throw at once. Values may be
//   texts, numbers or bools (kept as their text); anything else, a bad member or an unreadable file logs one warning
//   and keeps the default. The file and each value are bounded in size.
// - World::Reset forgets the instance (a new one reads the kept active values again) and drops continuations of
//   fetches still running.
// Main thread only, apart from the fetch's file read on the SDK thread, which shares nothing with the instance.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Sdk::RemoteConfig
{

enum class TaskStatus
{
    RanToCompletion,
    Faulted,
    Canceled,
};

enum class ValueSource
{
    StaticValue,
    DefaultValue,
    RemoteValue,
};

class ConfigValue
{
public:
    ConfigValue() = default;
    ConfigValue(std::string value, ValueSource source) : m_Value(std::move(value)), m_Source(source) {}

    const std::string& StringValue() const { return m_Value; }
    // The whole text as a decimal number; throws std::invalid_argument when it is not one.
    double DoubleValue() const;
    ValueSource Source() const { return m_Source; }

private:
    std::string m_Value;
    ValueSource m_Source = ValueSource::StaticValue;
};

class FirebaseRemoteConfig
{
public:
    using Values = std::map<std::string, std::string>;

    static FirebaseRemoteConfig& DefaultInstance();

    // Continues on the main thread (next frame) with RanToCompletion.
    void SetDefaultsAsync(Values defaults, std::function<void(TaskStatus)> continueOnMainThread);
    // Throws std::runtime_error when the file says "throwOnFetch".
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> continueOnMainThread);
    // Makes the last fetched values active; continues on the main thread with whether anything changed.
    void ActivateAsync(std::function<void(bool)> continueOnMainThread = nullptr);
    ConfigValue GetValue(const std::string& key) const;

    static std::string FilePath();
    static std::string ActivePath();

private:
    FirebaseRemoteConfig();

    Values m_Defaults;
    Values m_Active;
    std::optional<Values> m_Fetched;
    std::optional<std::chrono::steady_clock::time_point> m_LastFetch;
};

} // namespace Sdk::RemoteConfig
