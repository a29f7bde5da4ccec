/*
 * Serves named text values from three layers: activated values first, then registered defaults,
 * then an empty value. FetchAsync parks what it read in m_Fetched, and lookups do not see it until
 * ActivateAsync copies it into m_Active and writes it to disk, so the order is fetch, activate,
 * read. Results come back through ContinueOnMain, which compares a generation counter raised by
 * the world reset, so an answer begun before a reset cannot reach the instance made after it.
 */
#include "Sdk/RemoteConfig/FirebaseRemoteConfig.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Sdk/Analytics/ServiceThread.h"
#include "Sdk/Support/SettingsFile.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

namespace Sdk::RemoteConfig
{

namespace
{

constexpr int kDefaultLatencyMs = 200;
constexpr int kMaxLatencyMs = 60000;
constexpr std::size_t kMaxFileBytes = 256 * 1024;
constexpr std::size_t kMaxValueBytes = 16 * 1024;

struct Server
{
    int latencyMs = kDefaultLatencyMs;
    bool fetchFails = false;
    bool throwOnFetch = false;
    FirebaseRemoteConfig::Values values;
};

void Warn(const std::string& path, const std::string& what)
{
    Engine::Debug::LogWarning("[RemoteConfig] " + path + ": " + what + ", default kept");
}

std::optional<nlohmann::json> ReadObject(const std::string& path)
{
    return ReadSettingsObject(
        path, kMaxFileBytes, [&path](const std::string& what) { Warn(path, what); },
        "larger than " + std::to_string(kMaxFileBytes) + " bytes");
}

// A string is taken as it stands and a number or bool in its JSON spelling, so 0.35 becomes "0.35"
// and true becomes "true". An entry of another kind, such as null or an array, is skipped while
// the rest are kept, so a lookup of that key falls through to its default.
FirebaseRemoteConfig::Values ReadValues(const nlohmann::json& object, const std::string& path)
{
    FirebaseRemoteConfig::Values values;
    for (const auto& [key, value] : object.items())
    {
        std::string text;
        if (value.is_string())
            text = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            text = value.dump();
        else
        {
            Warn(path, "value of " + key + " is not a text, number or bool");
            continue;
        }
        if (text.size() > kMaxValueBytes)
        {
            Warn(path, "value of " + key + " is too long");
            continue;
        }
        values[key] = text;
    }
    return values;
}

// Read on the SDK thread: touches nothing but the file.
Server ReadServer(const std::string& path)
{
    Server server;
    std::optional<nlohmann::json> root = ReadObject(path);
    if (!root)
        return server;
    if (auto latency = root->find("latencyMs"); latency != root->end())
    {
        // The type test must come first, because get throws on a text. The range is checked as
        // long long before narrowing: 5000000000 is refused here, where an int could not hold it.
        if (latency->is_number_integer() && latency->get<long long>() >= 0 &&
            latency->get<long long>() <= kMaxLatencyMs)
            server.latencyMs = latency->get<int>();
        else
            Warn(path, "latencyMs is not a whole number from 0 to " + std::to_string(kMaxLatencyMs));
    }
    for (auto [name, flag] :
         {std::pair{"fetchFails", &server.fetchFails}, std::pair{"throwOnFetch", &server.throwOnFetch}})
        if (auto member = root->find(name); member != root->end())
        {
            if (member->is_boolean())
                *flag = member->get<bool>();
            else
                Warn(path, std::string(name) + " is not a bool");
        }
    if (auto values = root->find("values"); values != root->end())
    {
        if (values->is_object())
            server.values = ReadValues(*values, path);
        else
            Warn(path, "values is not an object");
    }
    return server;
}

std::unique_ptr<FirebaseRemoteConfig>& Instance()
{
    static std::unique_ptr<FirebaseRemoteConfig> instance;
    return instance;
}

// Raised by World::Reset; continuations of an older world are dropped. Main thread only.
std::uint64_t s_Generation = 0;

// Runs `work` on the main thread unless the world was reset since `generation`.
void ContinueOnMain(std::uint64_t generation, std::function<void()> work)
{
    // The comparison sits inside the posted work because s_Generation is a plain integer owned by
    // the main thread; a caller on another thread must pass a generation captured earlier. With 3
    // captured and one reset since, 3 no longer equals 4 and the work is dropped.
    Engine::MainThreadDispatcher::Post(
        [generation, work = std::move(work)]
        {
            if (generation == s_Generation)
                work();
        });
}

} // namespace

double ConfigValue::DoubleValue() const
{
    double value = 0;
    const char* end = m_Value.data() + m_Value.size();
    auto [stop, error] = std::from_chars(m_Value.data(), end, value);
    // from_chars stops at the first character it cannot use, so stop must reach the end: "0.35"
    // passes, "0.35x" and "true" throw. It also accepts "inf" and "nan", which the isfinite test
    // turns away.
    if (m_Value.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument("not a number: \"" + m_Value.substr(0, 32) + "\"");
    return value;
}

// Builds the instance on first use and again after a world reset. The reset destroys the object,
// so a reference from here must not be kept across one.
FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance()
{
    std::unique_ptr<FirebaseRemoteConfig>& instance = Instance();
    if (!instance)
    {
        Engine::World::RegisterReset("Sdk.RemoteConfig",
                                     []
                                     {
                                         ++s_Generation;
                                         Instance().reset();
                                     });
        instance.reset(new FirebaseRemoteConfig());
    }
    return *instance;
}

FirebaseRemoteConfig::FirebaseRemoteConfig()
{
    if (std::optional<nlohmann::json> kept = ReadObject(ActivePath()))
        m_Active = ReadValues(*kept, ActivePath());
}

std::string FirebaseRemoteConfig::FilePath()
{
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "sdk" / "remote_config.json").string();
}

std::string FirebaseRemoteConfig::ActivePath()
{
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "sdk" / "remote_config_active.json")
        .string();
}

// Replaces the whole set of defaults rather than merging into it. GetValue sees them as soon as
// this returns, before the continuation runs.
void FirebaseRemoteConfig::SetDefaultsAsync(Values defaults, std::function<void(TaskStatus)> continueOnMainThread)
{
    m_Defaults = std::move(defaults);
    ContinueOnMain(s_Generation,
                   [continueOnMainThread = std::move(continueOnMainThread)]
                   {
                       if (continueOnMainThread)
                           continueOnMainThread(TaskStatus::RanToCompletion);
                   });
}

void FirebaseRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                                      std::function<void(TaskStatus)> continueOnMainThread)
{
    const std::string path = FilePath();
    const auto now = std::chrono::steady_clock::now();
    const std::uint64_t generation = s_Generation;
    // With an expiration of 3600 seconds and a success 10 seconds ago, m_Fetched is kept and the
    // call still answers as completed. An expiration of zero makes the test false and so forces a
    // fetch.
    if (m_Fetched && m_LastFetch && now - *m_LastFetch < cacheExpiration)
    {
        ContinueOnMain(generation,
                       [continueOnMainThread = std::move(continueOnMainThread)]
                       {
                           if (continueOnMainThread)
                               continueOnMainThread(TaskStatus::RanToCompletion);
                       });
        return;
    }
    // This first reading settles whether to throw and how long to wait. The throw comes before
    // work is queued, so the continuation does not run and earlier fetched values stay.
    const Server server = ReadServer(path);
    if (server.throwOnFetch)
        throw std::runtime_error("remote config fetch could not start");
    Engine::Debug::Log("[RemoteConfig] fetch");
    Analytics::ServiceThread::Post(
        std::chrono::milliseconds(server.latencyMs),
        [path, generation, continueOnMainThread = std::move(continueOnMainThread)]() mutable
        {
            // Read again after the wait: fetchFails and the values are those in the file when the
            // answer is due, not when the fetch was asked for.
            Server answer = ReadServer(path);
            ContinueOnMain(generation,
                           [answer = std::move(answer), continueOnMainThread = std::move(continueOnMainThread)]
                           {
                               // Looked up here, on the main thread, so that the SDK thread's work
                               // holds no pointer to the instance. A failed fetch leaves m_Fetched
                               // and m_LastFetch alone, so earlier values can still be activated
                               // and the failure does not count for the cache.
                               FirebaseRemoteConfig& config = DefaultInstance();
                               if (!answer.fetchFails)
                               {
                                   config.m_Fetched = answer.values;
                                   config.m_LastFetch = std::chrono::steady_clock::now();
                               }
                               if (continueOnMainThread)
                                   continueOnMainThread(answer.fetchFails ? TaskStatus::Faulted
                                                                          : TaskStatus::RanToCompletion);
                           });
        });
}

void FirebaseRemoteConfig::ActivateAsync(std::function<void(bool)> continueOnMainThread)
{
    // Without a successful fetch, or when the fetched values equal the active ones, nothing is
    // written and the answer is false. A second activation after one fetch therefore reports
    // false.
    const bool changed = m_Fetched && *m_Fetched != m_Active;
    if (changed)
    {
        // The fetched set replaces the active one whole, so a key gone from the server falls back
        // to its default. Disk errors are ignored: the values still hold in memory, but a later
        // launch may not find them.
        m_Active = *m_Fetched;
        const std::string path = ActivePath();
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        std::ofstream(path, std::ios::trunc) << nlohmann::json(m_Active).dump();
    }
    ContinueOnMain(s_Generation,
                   [changed, continueOnMainThread = std::move(continueOnMainThread)]
                   {
                       if (continueOnMainThread)
                           continueOnMainThread(changed);
                   });
}

// Presence decides, not content: an empty active text still wins over a default. The result holds
// its own copy, so a later activation does not change it.
ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const
{
    if (auto active = m_Active.find(key); active != m_Active.end())
        return ConfigValue(active->second, ValueSource::RemoteValue);
    if (auto fallback = m_Defaults.find(key); fallback != m_Defaults.end())
        return ConfigValue(fallback->second, ValueSource::DefaultValue);
    return ConfigValue();
}

} // namespace Sdk::RemoteConfig
