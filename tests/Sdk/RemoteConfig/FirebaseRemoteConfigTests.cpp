// The remote-configuration stand-in: a fetch answers on the main thread after its latency, activation makes the
// values active and keeps them for the next launch, the failure switches, the cache expiration, and number reads.
#include "Engine/Core/Application.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Sdk/RemoteConfig/FirebaseRemoteConfig.h"
#include "support/TestDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace Sdk::RemoteConfig;

namespace
{

// Runs the remote configuration against a JSON file in a temporary data folder. A test writes the
// file with Serve, drives FetchAsync to its callback by stepping the player, then calls Activate
// and reads the values as text. That order matters, because fetched values stay hidden until they
// are activated. SetUp resets the world and installs the scheduler again, so a test starts without
// the previous one's state.
class FirebaseRemoteConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
        Engine::TaskScheduler::Install();
        std::filesystem::create_directories(m_DataDir / "sdk");
    }
    void TearDown() override { Engine::World::Reset(); }

    void Serve(const std::string& json) { std::ofstream(m_DataDir / "sdk/remote_config.json") << json; }

    // The fetch's status once it has come back on the main thread.
    static std::optional<TaskStatus> Fetch(std::chrono::seconds expiration = std::chrono::seconds(600))
    {
        std::optional<TaskStatus> status;
        FirebaseRemoteConfig::DefaultInstance().FetchAsync(expiration, [&status](TaskStatus s) { status = s; });
        // Each round advances both game time and real time. With at least 2 ms per round, 500
        // rounds wait a second or more before giving up, and an empty result then means that no
        // answer came.
        for (int i = 0; i < 500 && !status; ++i)
        {
            Engine::Player::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return status;
    }

    static void Activate()
    {
        FirebaseRemoteConfig::DefaultInstance().ActivateAsync();
        // One frame runs after the request, so work it leaves for the main thread is done before
        // the caller reads a value.
        Engine::Player::Step(1.0f / 60.0f);
    }

    static std::string Value(const std::string& key)
    {
        return FirebaseRemoteConfig::DefaultInstance().GetValue(key).StringValue();
    }

    TestSupport::TestDir m_DataDir{"sdk-remote-config"};
};

TEST_F(FirebaseRemoteConfigTest, FetchedValuesApplyOnceActivatedAndStayForTheNextLaunch)
{
    // The values cover a number, a string, a boolean and an array. The boolean reads as the text
    // "true", while the array has no text form and reads as "".
    Serve(R"({"latencyMs": 30, "values": {"ltv_DE": 0.35, "name": "calm", "on": true, "bad": [1]}})");
    FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync({{"name", "default"}}, nullptr);
    EXPECT_EQ(Value("name"), "default");
    EXPECT_EQ(FirebaseRemoteConfig::DefaultInstance().GetValue("name").Source(), ValueSource::DefaultValue);
    EXPECT_EQ(Fetch(), TaskStatus::RanToCompletion);
    EXPECT_EQ(Value("name"), "default"); // fetched, not yet active
    Activate();
    EXPECT_EQ(Value("name"), "calm");
    EXPECT_EQ(Value("on"), "true");
    EXPECT_EQ(Value("bad"), "");
    EXPECT_DOUBLE_EQ(FirebaseRemoteConfig::DefaultInstance().GetValue("ltv_DE").DoubleValue(), 0.35);

    // Stands for a new launch on the same folder. Nothing is fetched, activated or given a default
    // afterwards, so "calm" can only come from what the activation stored.
    Engine::World::Reset();
    Engine::TaskScheduler::Install();
    EXPECT_EQ(Value("name"), "calm");
    EXPECT_EQ(FirebaseRemoteConfig::DefaultInstance().GetValue("name").Source(), ValueSource::RemoteValue);
}

TEST_F(FirebaseRemoteConfigTest, FailureSwitchesKeepTheActiveValues)
{
    Serve(R"({"latencyMs": 0, "values": {"k": "1"}})");
    ASSERT_EQ(Fetch(), TaskStatus::RanToCompletion);
    Activate();
    Serve(R"({"latencyMs": 0, "fetchFails": true, "values": {"k": "2"}})");
    // Zero expiration forces a real second fetch; within the default 600 seconds the first answer
    // would still count as fresh.
    EXPECT_EQ(Fetch(std::chrono::seconds(0)), TaskStatus::Faulted);
    Activate();
    EXPECT_EQ(Value("k"), "1");
    Serve(R"({"throwOnFetch": true})");
    // This switch throws out of the call itself instead of reporting Faulted, so no callback is
    // needed.
    EXPECT_THROW(FirebaseRemoteConfig::DefaultInstance().FetchAsync(std::chrono::seconds(0), nullptr),
                 std::runtime_error);
}

TEST_F(FirebaseRemoteConfigTest, AFetchWithinTheCacheExpirationReadsNothingNew)
{
    Serve(R"({"latencyMs": 0, "values": {"k": "1"}})");
    ASSERT_EQ(Fetch(), TaskStatus::RanToCompletion);
    Serve(R"({"latencyMs": 0, "values": {"k": "2"}})");
    // The first fetch is moments old, so this one succeeds without reading "2" and the activation
    // leaves "1" in place.
    ASSERT_EQ(Fetch(std::chrono::seconds(600)), TaskStatus::RanToCompletion);
    Activate();
    EXPECT_EQ(Value("k"), "1");
    ASSERT_EQ(Fetch(std::chrono::seconds(0)), TaskStatus::RanToCompletion);
    Activate();
    EXPECT_EQ(Value("k"), "2");
}

TEST_F(FirebaseRemoteConfigTest, ABadFileMeansAnEmptyServerAndAResetDropsAnswersInFlight)
{
    Serve("{broken");
    // An unreadable file is not a failed fetch: it completes and delivers no values.
    EXPECT_EQ(Fetch(), TaskStatus::RanToCompletion);
    Activate();
    EXPECT_EQ(Value("k"), "");

    Serve(R"({"latencyMs": 40, "values": {"k": "1"}})");
    bool answered = false;
    FirebaseRemoteConfig::DefaultInstance().FetchAsync(std::chrono::seconds(0),
                                                       [&answered](TaskStatus) { answered = true; });
    Engine::World::Reset();
    Engine::TaskScheduler::Install();
    // Sixty rounds of at least 2 ms make 120 ms, three times the latency, so an answer that
    // survived the reset would have arrived.
    for (int i = 0; i < 60; ++i)
    {
        Engine::Player::Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(answered);
}

TEST(ConfigValueTest, OnlyAWholeFiniteNumberReadsAsADouble)
{
    EXPECT_DOUBLE_EQ(ConfigValue("2.5", ValueSource::RemoteValue).DoubleValue(), 2.5);
    EXPECT_DOUBLE_EQ(ConfigValue("-1e-3", ValueSource::RemoteValue).DoubleValue(), -0.001);
    // The whole text must be a finite number: trailing letters, a leading space and the empty
    // string are refused, and so are "nan" and "inf".
    for (const char* bad : {"", "abc", "1.5x", " 1", "nan", "inf"})
        EXPECT_THROW(ConfigValue(bad, ValueSource::RemoteValue).DoubleValue(), std::invalid_argument) << bad;
}

} // namespace
