#include "Engine/Core/Application.h"
#include "Engine/Core/World.h"
#include "Sdk/Messaging/FirebaseMessaging.h"
#include "support/TestDir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using Sdk::FirebaseMessaging;

class FirebaseMessagingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/messaging.json") << R"({"latencyMs": 20})";
    }

    void TearDown() override { Engine::World::Reset(); }

    TestSupport::TestDir m_DataDir{"sdk-messaging"};
};

TEST_F(FirebaseMessagingTest, TheTokenIsStableForTheDataFolderAndABadFileIsReplaced)
{
    const std::string token = FirebaseMessaging::Token(m_DataDir.string());
    EXPECT_EQ(token.size(), 152u);
    EXPECT_EQ(token[11], ':');
    EXPECT_EQ(FirebaseMessaging::Token(m_DataDir.string()), token);
    std::ofstream(FirebaseMessaging::TokenPath(m_DataDir.string())) << "not a token\n";
    const std::string replaced = FirebaseMessaging::Token(m_DataDir.string());
    // A different token for the same folder shows that it is not computed from the path; only the
    // file keeps it stable.
    EXPECT_NE(replaced, token);
    EXPECT_EQ(replaced.size(), 152u);
}

TEST_F(FirebaseMessagingTest, TheTokenArrivesOnTheSdksThreadAfterTheLatency)
{
    std::mutex lock;
    std::string received;
    std::thread::id where;
    std::atomic<bool> done{false};
    // Taken before subscribing, so the measured time covers the whole 20 ms delay.
    const auto start = std::chrono::steady_clock::now();
    FirebaseMessaging::AddTokenReceived(
        [&](const std::string& token)
        {
            std::lock_guard guard(lock);
            received = token;
            where = std::this_thread::get_id();
            // Set last and under the lock, so a test that sees it and then takes the lock finds
            // the token and thread id complete.
            done = true;
        });
    while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(done);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    std::lock_guard guard(lock);
    EXPECT_EQ(received, FirebaseMessaging::Token(m_DataDir.string()));
    EXPECT_NE(where, std::this_thread::get_id());
}

TEST_F(FirebaseMessagingTest, AResetWaitsForADeliveryInFlight)
{
    std::ofstream(m_DataDir / "sdk/messaging.json") << R"({"latencyMs": 50})";
    std::atomic<int> calls{0};
    FirebaseMessaging::AddTokenReceived([&](const std::string&) { ++calls; });
    // Called well within the 50 ms delay. The count is already 1 when it returns, so the reset
    // waits for the callback instead of dropping it, and the callback does not outlive the counter
    // it refers to.
    Engine::World::Reset();
    EXPECT_EQ(calls, 1);
}
