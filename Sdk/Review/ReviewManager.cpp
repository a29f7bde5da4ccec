/*
 * Plays a two-step review exchange: a request hands out a PlayReviewInfo, and a launch is judged
 * by the id it carries. Both steps read the settings file afresh, note the call under a mutex, log
 * it and post the callback to the service thread, so they do not wait for the answer. The outcome
 * is settled at the time of the call; the latency only delays its delivery.
 */
#include "Sdk/Review/ReviewManager.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/World.h"
#include "Sdk/Analytics/ServiceThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

namespace Sdk::Review
{

namespace
{

constexpr int kDefaultLatencyMs = 50;
constexpr int kMaxLatencyMs = 60000;
// The codes whose names Load accepts for requestError. A new enumerator must be added here and in
// EnumName, or its name is reported as unknown.
constexpr std::array kCodes{ReviewErrorCode::NoError, ReviewErrorCode::PlayStoreNotFound,
                            ReviewErrorCode::ErrorRequestingFlow, ReviewErrorCode::ErrorLaunchingFlow};

struct Settings
{
    int latencyMs = kDefaultLatencyMs;
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
};

struct Record
{
    std::mutex lock;
    std::vector<std::string> calls;
};

Record& TheRecord()
{
    static Record record;
    return record;
}

// The reset hook is registered once, on the first recorded call; it empties the list but leaves
// s_NextInfo counting on. The lock is needed because callbacks run on the service thread and may
// start another flow while a different thread reads the record.
void Note(const std::string& call)
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       Engine::World::RegisterReset("Sdk.Review",
                                                    []
                                                    {
                                                        Record& record = TheRecord();
                                                        std::lock_guard lock(record.lock);
                                                        record.calls.clear();
                                                    });
                   });
    Record& record = TheRecord();
    std::lock_guard lock(record.lock);
    record.calls.push_back(call);
}

void Warn(const std::string& what)
{
    Engine::Debug::LogWarning("[InAppReview] " + ReviewManager::FilePath() + ": " + what + ", default kept");
}

Settings Load()
{
    Settings settings;
    std::ifstream in(ReviewManager::FilePath());
    if (!in)
        return settings;
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so
    // takes the same path as a top-level array. A missing file has already returned above without
    // a warning.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (!root.is_object())
    {
        Warn("not a JSON object");
        return settings;
    }
    if (auto latency = root.find("latencyMs"); latency != root.end())
    {
        if (latency->is_number_integer() && latency->get<long long>() >= 0 &&
            latency->get<long long>() <= kMaxLatencyMs)
            settings.latencyMs = latency->get<int>();
        else
            Warn("latencyMs is not a whole number from 0 to " + std::to_string(kMaxLatencyMs));
    }
    if (auto error = root.find("requestError"); error != root.end())
    {
        bool known = false;
        for (ReviewErrorCode code : kCodes)
            if (error->is_string() && error->get<std::string>() == EnumName(code))
            {
                settings.requestError = code;
                known = true;
            }
        if (!known)
            Warn("requestError is not an error code");
    }
    return settings;
}

std::atomic<int> s_NextInfo{1};

} // namespace

std::string_view EnumName(ReviewErrorCode code)
{
    switch (code)
    {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    }
    return "";
}

std::string ReviewManager::FilePath()
{
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / "sdk" / "review.json").string();
}

void ReviewManager::RequestReviewFlow(RequestCallback onSdkThread)
{
    const Settings settings = Load();
    Note("request");
    Engine::Debug::Log("[InAppReview] request");
    // Ids start at 1, and a failed request gets 0 without using up a number: success, failure,
    // success gives 1, 0, 2. The atomic counter gives requests from different threads different
    // ids.
    const PlayReviewInfo info{settings.requestError == ReviewErrorCode::NoError ? s_NextInfo++ : 0};
    Analytics::ServiceThread::Post(std::chrono::milliseconds(settings.latencyMs),
                                   [callback = std::move(onSdkThread), error = settings.requestError, info]
                                   {
                                       if (callback)
                                           callback(error, info);
                                   });
}

void ReviewManager::LaunchReviewFlow(PlayReviewInfo info, LaunchCallback onSdkThread)
{
    const Settings settings = Load();
    // A positive id is the whole test. A default PlayReviewInfo, with id 0, is still recorded as a
    // launch and is answered with ErrorLaunchingFlow after the latency. The requestError setting
    // plays no part here.
    const bool valid = info.id > 0;
    Note("launch");
    Engine::Debug::Log(valid ? "[InAppReview] launch" : "[InAppReview] launch without review information");
    Analytics::ServiceThread::Post(std::chrono::milliseconds(settings.latencyMs),
                                   [callback = std::move(onSdkThread), valid]
                                   {
                                       if (callback)
                                           callback(valid ? ReviewErrorCode::NoError
                                                          : ReviewErrorCode::ErrorLaunchingFlow);
                                   });
}

// Returns a copy made under the lock, so the caller can walk it while further calls are noted.
std::vector<std::string> ReviewManager::Calls()
{
    Record& record = TheRecord();
    std::lock_guard lock(record.lock);
    return record.calls;
}

} // namespace Sdk::Review
