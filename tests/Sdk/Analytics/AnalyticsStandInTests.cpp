/*
 * Exercises the simulated analytics services against a temporary data folder and a fresh world per
 * test. Tracked events pass through AnalyticsRecorder, which writes them to one file per service
 * and can also list them by name, so most checks read the recorder and not the service. Settings
 * come from a JSON file that a test writes before its first SDK call. Two kinds of time are
 * involved: the dependency check follows stepped frames, while the instance id is answered by
 * another thread in real time and needs a lock.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Sdk/Analytics/AnalyticsRecorder.h"
#include "Sdk/Analytics/AnalyticsSettings.h"
#include "Sdk/Analytics/FirebaseAnalytics.h"
#include "Sdk/Analytics/FirebaseApp.h"
#include "Sdk/Analytics/ThinkingAnalytics.h"
#include "support/TestDir.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace Sdk::Analytics;

namespace
{

class AnalyticsStandInTest : public ::testing::Test
{
protected:
    // The path comes first, since both settings and recordings live below it. The scheduler is
    // installed after the reset, into the world the test will use.
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        Engine::World::Reset();
        Engine::TaskScheduler::Install();
    }
    void TearDown() override { Engine::World::Reset(); }

    // Only writes the file and does not reset the world, so it belongs at the start of a test,
    // before the SDK is used.
    void WriteSettings(const std::string& json)
    {
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/analytics.json") << json;
    }

    // Advances game time by a fixed 1/60 s per frame without real waiting, so the elapsed time is
    // exact: 6 frames are 100 ms.
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Engine::Player::Step(1.0f / 60.0f);
    }

    TestSupport::TestDir m_DataDir{"analytics-standin"};
};

TEST_F(AnalyticsStandInTest, EveryEventIsOneJsonLineWithTypedParameters)
{
    AnalyticsRecorder::Record("demo", "first",
                              nlohmann::ordered_json::array({AnalyticsRecorder::Param("text", "a"),
                                                             AnalyticsRecorder::Param("whole", 3),
                                                             AnalyticsRecorder::Param("real", 0.5),
                                                             AnalyticsRecorder::Param("flag", false),
                                                             AnalyticsRecorder::Param("none", nullptr)}));
    AnalyticsRecorder::Record("demo", "second", nlohmann::ordered_json::array());

    // Read straight from disk while the recorder is still in use, so each event must have been
    // written out by the time Record returns.
    std::ifstream in(AnalyticsRecorder::FilePath("demo"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    std::vector<std::string> types;
    for (const auto& param : lines[0]["params"])
        types.push_back(param["type"]);
    // The type follows from the C++ value: the int 3 is stored as "long", and a null pointer is a
    // parameter of its own type, not a missing one.
    EXPECT_EQ(types, (std::vector<std::string>{"string", "long", "double", "bool", "null"}));
    EXPECT_EQ(AnalyticsRecorder::EventNames("demo"), (std::vector<std::string>{"first", "second"}));
    // Asking for a service that has recorded nothing gives an empty list, not an error.
    EXPECT_TRUE(AnalyticsRecorder::EventNames("other").empty());
}

TEST_F(AnalyticsStandInTest, BadSettingsKeepTheirDefaultsWithALine)
{
    // Four members are bad: a negative latency, a text for a flag, a number for the attribution
    // and an array for a whole section. Each gives one warning, while the valid failure count
    // beside them is kept.
    WriteSettings(R"({"firebase": {"checkLatencyMs": -4, "instanceIdFailures": 2, "throwOnLog": "yes"},
                      "adjust": {"attribution": 7}, "facebook": []})");
    // Has to exist before the settings are read, or the warnings would go uncounted.
    Engine::Debug::Capture capture;
    const AnalyticsSettings settings = AnalyticsSettings::Current();
    EXPECT_EQ(settings.firebase.checkLatencyMs, 100);
    EXPECT_EQ(settings.firebase.instanceIdFailures, 2);
    EXPECT_FALSE(settings.firebase.throwOnLog);
    EXPECT_EQ(settings.adjust.attribution["network"], "Organic");
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 4);
}

TEST_F(AnalyticsStandInTest, DependencyCheckAnswersOnTheMainThreadAfterItsLatency)
{
    WriteSettings(R"({"firebase": {"checkLatencyMs": 100}})");
    // Needs no lock: the answer comes on the main thread, within one of the stepped frames.
    std::optional<DependencyStatus> answer;
    bool onMain = false;
    FirebaseApp::CheckAndFixDependenciesAsync(
        [&](DependencyStatus status)
        {
            answer = status;
            onMain = Engine::MainThreadDispatcher::IsMainThread();
        });
    // 5 frames are about 83 ms, short of the 100 ms latency. The 3 frames further down bring it to
    // about 133 ms, safely past it.
    Frames(5);
    EXPECT_FALSE(answer.has_value());
    // Logging before the check has answered throws, and the event is lost: "early" is missing from
    // the list at the end.
    EXPECT_THROW(FirebaseAnalytics::LogEvent("early"), std::runtime_error);
    Frames(3);
    ASSERT_EQ(answer, DependencyStatus::Available);
    EXPECT_TRUE(onMain);
    FirebaseAnalytics::LogEvent("ok");
    EXPECT_EQ(AnalyticsRecorder::EventNames("firebase"), (std::vector<std::string>{"ok"}));
}

TEST_F(AnalyticsStandInTest, InstanceIdFailsTheConfiguredTimesOnTheServiceThreadThenStaysStable)
{
    WriteSettings(R"({"firebase": {"instanceIdFailures": 2, "instanceIdLatencyMs": 1}})");
    std::mutex mutex;
    std::vector<std::optional<std::string>> answers;
    std::atomic<int> onWorker{0};
    const auto main = std::this_thread::get_id();
    // All four requests are sent without waiting, so the two configured failures must go to the
    // first two answers.
    for (int i = 0; i < 4; ++i)
        FirebaseAnalytics::GetAnalyticsInstanceIdAsync(
            [&](std::optional<std::string> id, std::string)
            {
                std::lock_guard lock(mutex);
                answers.push_back(std::move(id));
                // Counted while the lock is held, so whoever sees four answers under the lock also
                // sees the full count.
                if (std::this_thread::get_id() != main)
                    ++onWorker;
            });
    // Waits for one second at most (500 times 2 ms). No frames are stepped, so the answers cannot
    // depend on the main loop.
    for (int i = 0; i < 500; ++i)
    {
        {
            // The inner block frees the lock before the sleep; otherwise the callbacks could
            // hardly get in to add their answers.
            std::lock_guard lock(mutex);
            if (answers.size() == 4)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard lock(mutex);
    // Stops the test here if answers are missing, since the lines below index all four.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(onWorker, 4);
    EXPECT_FALSE(answers[0] || answers[1]);
    ASSERT_TRUE(answers[2] && answers[3]);
    EXPECT_EQ(*answers[2], *answers[3]);
}

TEST_F(AnalyticsStandInTest, ProductAnalyticsRecordsSuperAndDynamicProperties)
{
    ThinkingAnalytics::Track("dropped"); // before Init
    ThinkingAnalytics::Init({"app", "https://td.example", ThinkingConfig::Mode::Normal});
    ThinkingAnalytics::EnableAutoTrack(ThinkingAnalytics::AutoTrackAppInstall | ThinkingAnalytics::AutoTrackAppStart);
    ThinkingAnalytics::SetSuperProperties({{"a", 1}});
    // Adds to the super properties and does not replace them: both "a" and "b" are in the event.
    ThinkingAnalytics::SetSuperProperties({{"b", "x"}});
    // Values from this function are stored under "dynamic", apart from the fixed ones under
    // "super".
    ThinkingAnalytics::SetDynamicSuperProperties([] { return nlohmann::ordered_json{{"event_time", 5}}; });
    ThinkingAnalytics::Track("evt", {{"k", true}});
    auto events = AnalyticsRecorder::Events("thinkingdata");
    // Install, start and "evt" make three; the event tracked before Init is not among them.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "ta_app_install");
    // ordered_json compares members in order, so "a" must also come before "b".
    EXPECT_EQ(events[2].line()["super"], (nlohmann::ordered_json{{"a", 1}, {"b", "x"}}));
    EXPECT_EQ(events[2].line()["dynamic"]["event_time"], 5);

    Engine::World::Reset(); // a second run of the same data folder is no install
    ThinkingAnalytics::Init({"app", "", ThinkingConfig::Mode::Normal});
    ThinkingAnalytics::EnableAutoTrack(ThinkingAnalytics::AutoTrackAppInstall | ThinkingAnalytics::AutoTrackAppStart);
    // The list starts empty in the new world, so "evt" is gone, while the install mark in the data
    // folder survives and suppresses a second install event.
    EXPECT_EQ(AnalyticsRecorder::EventNames("thinkingdata"), (std::vector<std::string>{"ta_app_start"}));
}

} // namespace
