/*
 * Keeps a push token in a file and hands it to subscribers from background threads.
 * AddTokenReceived starts a thread that sleeps for the configured latency, fetches the token and
 * calls its own copy of the listener. Token reads the file or makes a new token, and Shutdown
 * empties the lists and waits for the threads.
 */
#include "Sdk/Messaging/FirebaseMessaging.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

namespace Sdk
{

namespace
{

constexpr int kDefaultLatencyMs = 300;
constexpr size_t kPrefixLength = 11;
constexpr size_t kBodyLength = 140;

struct State
{
    std::mutex lock;
    std::vector<FirebaseMessaging::TokenListener> tokenListeners;
    std::vector<FirebaseMessaging::MessageListener> messageListeners;
    std::vector<std::thread> threads;

    // A process that ends without a reset still joins the delivery threads (a joinable thread aborts at exit).
    ~State()
    {
        for (std::thread& thread : threads)
            if (thread.joinable())
                thread.join();
    }
};

State& Shared()
{
    static State state;
    return state;
}

bool IsTokenShape(const std::string& token)
{
    // 11 + 1 + 140 makes 152 characters, with the colon at index 11. Dash and underscore are
    // accepted only after the colon.
    if (token.size() != kPrefixLength + 1 + kBodyLength || token[kPrefixLength] != ':')
        return false;
    for (size_t i = 0; i < token.size(); ++i)
    {
        const char c = token[i];
        const bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (i != kPrefixLength && !(alnum || (i > kPrefixLength && (c == '-' || c == '_'))))
            return false;
    }
    return true;
}

std::string NewToken()
{
    static const std::string alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string body = alnum + "-_";
    std::random_device seed;
    std::mt19937 random(seed());
    std::string token;
    for (size_t i = 0; i < kPrefixLength; ++i)
        token += alnum[random() % alnum.size()];
    token += ':';
    for (size_t i = 0; i < kBodyLength; ++i)
        token += body[random() % body.size()];
    return token;
}

int LatencyMs(const std::string& dataDir)
{
    std::ifstream in(std::filesystem::path(dataDir) / "sdk" / "messaging.json");
    if (!in)
        return kDefaultLatencyMs;
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    // Looking up a missing member adds a null to this local copy, so a file without latencyMs also
    // ends in the warning. Out-of-range values are clamped: 75000 becomes 60000 and -5 becomes 0.
    if (config.is_object() && config["latencyMs"].is_number_integer())
        return std::clamp(config["latencyMs"].get<int>(), 0, 60000);
    Engine::Debug::LogWarning("[FirebaseMessaging] unreadable messaging.json, default latency");
    return kDefaultLatencyMs;
}

} // namespace

std::string FirebaseMessaging::TokenPath(const std::string& dataDir)
{
    return (std::filesystem::path(dataDir) / "sdk" / "push_token.txt").string();
}

std::string FirebaseMessaging::Token(const std::string& dataDir)
{
    static std::mutex fileLock;
    // Held across both reading and writing; otherwise two delivery threads on a first run could
    // each make a token and hand out different ones.
    std::lock_guard guard(fileLock);
    const std::string path = TokenPath(dataDir);
    std::string token;
    std::getline(std::ifstream(path) >> std::ws, token);
    if (IsTokenShape(token))
        return token;
    token = NewToken();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The result of the write is not checked; the new token is returned either way.
    std::ofstream(path, std::ios::trunc) << token << "\n";
    return token;
}

void FirebaseMessaging::AddTokenReceived(TokenListener listener)
{
    State& state = Shared();
    // The folder and latency are read on the calling thread, before the lock is taken, and copied
    // into the delivery thread.
    const std::string dataDir = Engine::Application::persistentDataPath();
    const int latency = LatencyMs(dataDir);
    std::lock_guard guard(state.lock);
    Engine::World::RegisterReset("Sdk.FirebaseMessaging", [] { Shutdown(); });
    state.tokenListeners.push_back(listener);
    state.threads.emplace_back(
        [listener, dataDir, latency]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(latency));
            listener(Token(dataDir));
        });
}

void FirebaseMessaging::AddMessageReceived(MessageListener listener)
{
    State& state = Shared();
    std::lock_guard guard(state.lock);
    state.messageListeners.push_back(std::move(listener));
}

void FirebaseMessaging::Shutdown()
{
    State& state = Shared();
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(state.lock);
        threads.swap(state.threads);
        state.tokenListeners.clear();
        state.messageListeners.clear();
    }
    // Joined after the lock is released, because a listener that subscribes again needs that lock.
    // A sleeping thread is not woken early: its listener still runs, so this can block for the
    // whole latency. It must not be called from a token listener, whose thread would then join
    // itself.
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace Sdk
