#pragma once
// Ad tests: the analytics fixture (Firebase ready, so ad events are recorded), the simulated ad network answering
// within a millisecond unless a test says otherwise, long frames allowed (game time moves in big steps), and
// helpers for configurations, recorded events and log lines.
#include "Engine/Core/Time.h"
#include "Sdk/Ads/SimulatedNetwork.h"
#include "SdkAdapter/Ads/AdConfig.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <chrono>
#include <memory>
#include <thread>

class AdsTest : public AnalyticsTest
{
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        WriteAds(R"({"default": {"latencyMs": 1, "showSeconds": 0.2}})");
        InitManager();
        MakeFirebaseReady();
        Engine::Time::SetMaximumDeltaTime(100000.0f);
    }

    // Before the network's first use in the world.
    void WriteAds(const std::string& json)
    {
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/ads.json") << json;
    }

    static std::shared_ptr<AdConfig> Config(AdType type, AdStrategy strategy, int priority, const std::string& unit,
                                            const std::string& scene = "")
    {
        return std::make_shared<AdConfig>(AdPlatform::Admob, type, strategy,
                                          scene.empty() ? (type == AdType::Reward ? "reward" : "inter") : scene, unit,
                                          priority);
    }

    // One frame of `seconds` game (and unscaled) time.
    static void Step(float seconds) { Engine::Player::Step(seconds); }

    // Short frames with real pauses, so answers from the SDK's thread arrive, until `done` (at most two seconds).
    template <typename Pred>
    static bool WaitFor(Pred done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < until)
        {
            Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Lets every answer already due arrive.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            Step(1.0f / 60.0f);
        }
    }

    static int CountLines(const Engine::Debug::Capture& capture, const std::string& text)
    {
        int count = 0;
        for (const Engine::LogLine& line : capture.lines())
            if (line.message == text)
                ++count;
        return count;
    }

    // The Firebase events of that name, as recorded JSON lines.
    static std::vector<nlohmann::ordered_json> Events(const std::string& name)
    {
        std::vector<nlohmann::ordered_json> found;
        for (const Sdk::Analytics::RecordedEvent& event : Sdk::Analytics::AnalyticsRecorder::Events("firebase"))
            if (event.name == name)
                found.push_back(event.line());
        return found;
    }

    // The value of a parameter of a recorded event line.
    static nlohmann::ordered_json Param(const nlohmann::ordered_json& line, const std::string& name)
    {
        for (const auto& param : line.at("params"))
            if (param.at("name") == name)
                return param.at("value");
        return nullptr;
    }
};
