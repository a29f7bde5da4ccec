/*
 * Follows the ThinkingData adapter from Init through its super-properties routine to tracked
 * events. The routine first settles the analytics id, from the store or by repeated requests, and
 * then sets the device and country properties. Ids are answered on other threads, so tests that
 * need a fresh one wait in real time, while tests that put an id in the store beforehand can check
 * right after InitManager. The store also carries the id and the IP reply across world resets.
 */
#include "Engine/Core/PlayerPrefs.h"
#include "Engine/Core/Time.h"
#include "GameScripts/Data/SaveData.h"
#include "Sdk/Analytics/ThinkingAnalytics.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <thread>

using Sdk::Analytics::ThinkingAnalytics;
using ::testing::ElementsAre;

namespace
{

// With a single entry enabled the manager creates no other adapter whose log lines or errors could
// mix with those checked here.
constexpr const char* kTdOnly = R"([{"enable": true, "platformName": "TDAnalytics", "appId": "td-app"}])";

class TDAnalyticsAdapterTest : public AnalyticsTest
{
protected:
    // Frames until the super property is set, `eachFrame` (when given) run before every frame. The ids answer on other
    // threads after an fsync of their files, which a loaded machine can hold for most of a second: the wait is bounded
    // in real time, not in frames.
    static bool AwaitSuperProperty(const char* key, const std::function<void()>& eachFrame = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The property is looked up before the first frame, so a property already set returns true
        // without running a frame or calling `eachFrame`.
        while (!ThinkingAnalytics::GetSuperProperties().contains(key))
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            if (eachFrame)
                eachFrame();
            Frame();
            // Frames alone may run faster than the id threads can answer. The short sleep gives
            // those threads time without a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // The super-properties routine reached the device properties.
    static bool AwaitDeviceProperties() { return AwaitSuperProperty("platform"); }

    // Every attempt logs one such line with its index, so the result shows both how many requests
    // were made and what each one returned.
    static std::vector<std::string> IdLines(const Engine::Debug::Capture& capture)
    {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : capture.lines())
            if (line.message.find("Load Firebase Id") != std::string::npos)
                lines.push_back(line.message);
        return lines;
    }
};

TEST_F(TDAnalyticsAdapterTest, StoredAnalyticsIdSkipsTheIdRequest)
{
    Start();
    // The id must be in the store before InitManager, where the routine looks for it. No waiting
    // is needed then: the two frames InitManager runs are enough to reach the device properties.
    Engine::PlayerPrefs::SetString("td_firebase_key", "stored-id");
    Engine::Debug::Capture capture;
    InitManager(kTdOnly);
    EXPECT_EQ(ThinkingAnalytics::GetSuperProperties()["user_pseudo_id"], "stored-id");
    EXPECT_THAT(IdLines(capture), ElementsAre("ThinkingAnalytics 0 Load Firebase Id = stored-id"));
    EXPECT_TRUE(ThinkingAnalytics::GetSuperProperties().contains("platform"));
}

TEST_F(TDAnalyticsAdapterTest, FreshIdIsSavedAndFiveFailedAttemptsGoOnWithoutIt)
{
    InitManager(kTdOnly);
    ASSERT_TRUE(AwaitDeviceProperties());
    // The new id must be the same in the store and in the super properties, otherwise the next
    // start would report under another id.
    const std::string id = Engine::PlayerPrefs::GetString("td_firebase_key");
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(ThinkingAnalytics::GetSuperProperties()["user_pseudo_id"], id);

    ResetWorld();
    // Nine failures are more than the five attempts the routine makes, so no attempt can succeed;
    // zero latency keeps the waiting short.
    WriteAnalyticsSettings(R"({"firebase": {"instanceIdFailures": 9, "instanceIdLatencyMs": 0}})");
    Start();
    // The first half of the test saved an id under this key. Left in place, it would be used and
    // no request would be made.
    Engine::PlayerPrefs::DeleteKey("td_firebase_key");
    Engine::Debug::Capture capture;
    InitManager(kTdOnly);
    // "platform" is set after the id stage, so once it appears all attempts are over and the log
    // can be compared.
    ASSERT_TRUE(AwaitDeviceProperties());
    EXPECT_THAT(IdLines(capture),
                ElementsAre("ThinkingAnalytics 0 Load Firebase Id = ", "ThinkingAnalytics 1 Load Firebase Id = ",
                            "ThinkingAnalytics 2 Load Firebase Id = ", "ThinkingAnalytics 3 Load Firebase Id = ",
                            "ThinkingAnalytics 4 Load Firebase Id = "));
    EXPECT_FALSE(ThinkingAnalytics::GetSuperProperties().contains("user_pseudo_id"));
    // A failed request must not leave an empty id in the store, which leaves the next start free
    // to ask again.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("td_firebase_key"));
}

TEST_F(TDAnalyticsAdapterTest, DeviceFactsOfTheDesktopAndTheirFallbacks)
{
    InitManager(kTdOnly);
    ASSERT_TRUE(AwaitDeviceProperties());
    auto props = ThinkingAnalytics::GetSuperProperties();
    EXPECT_EQ(props["platform"], "ANDROID");
    EXPECT_EQ(props["category"], "MOBILE");
    EXPECT_EQ(props["mobile_brand_name"], "Desktop");
    EXPECT_EQ(props["mobile_model_name"], "Linux Desktop");
    EXPECT_EQ(props["operating_system"], "Android");
    EXPECT_EQ(props["operating_system_version"], "Android 14");
    EXPECT_EQ(props["operating_system_api_version"], 34);
    EXPECT_EQ(props["install_source"], "com.android.vending");

    ResetWorld();
    Sdk::AndroidDeviceConfig device = Device();
    // Without an activity the category, marketing name and version fall back to their fixed texts.
    // The missing installer package is a separate gap that yields the "Unknown" install source.
    device.hasActivity = false;
    device.installerPackage.reset();
    Start(device);
    Engine::PlayerPrefs::SetString("td_firebase_key", "id");
    InitManager(kTdOnly);
    auto fallback = ThinkingAnalytics::GetSuperProperties(); // not const: a missing key reads null, not past the end
    EXPECT_EQ(fallback["category"], "UNKNOWN");
    EXPECT_EQ(fallback["mobile_marketing_name"], "Unknown");
    EXPECT_EQ(fallback["version"], "None");
    EXPECT_EQ(fallback["install_source"], "Unknown");
    EXPECT_EQ(fallback["mobile_brand_name"], "Desktop"); // Build is a class, not the activity
}

TEST_F(TDAnalyticsAdapterTest, IpReplySetsTheCountryPropertiesAndIsKept)
{
    Start();
    Engine::PlayerPrefs::SetString("td_firebase_key", "id");
    InitManager(kTdOnly);
    EventReportMgr::S()->UpdateIpInfo(R"({"country": "Germany", "countryCode": "DE", "city": "Berlin", "lat": 52.5})");
    auto props = ThinkingAnalytics::GetSuperProperties();
    EXPECT_EQ(props["country"], "Germany");
    EXPECT_EQ(props["countryCode"], "DE");
    // The number 52.5 in the reply is set as text, so comparing with a numeric value would fail.
    EXPECT_EQ(props["lat"], "52.5");
    // The reply has no "isp" field. Reading a missing key from this non-const copy also gives
    // null, so the check rules out a made-up value but does not tell an absent property from a
    // null one.
    EXPECT_TRUE(props["isp"].is_null());

    Engine::PlayerPrefs::Save();
    ResetWorld();
    // No reply is given in this second run, so the city can only come from the one kept in the
    // store. Without the Save above, that would depend on when the store is written.
    InitManager(kTdOnly);
    EXPECT_EQ(ThinkingAnalytics::GetSuperProperties()["city"], "Berlin");
}

TEST_F(TDAnalyticsAdapterTest, WithoutUsableReplyTheCountryComesFromTheDevice)
{
    struct Case
    {
        std::string networkIso;
        // Raw text put under "td_ip_info" before Init, where a kept reply would be. The portal
        // page stands for an answer that is not JSON and must be passed over.
        std::string cachedReply;
        std::string country;
        std::string code;
    };
    // An unknown country code serves as its own name, in upper case: "zz" gives "ZZ" for both. A
    // known one is resolved, so "fr" gives "France" and "FR". With no network country the result
    // here is the United States.
    for (const Case& c : {Case{"zz", "", "ZZ", "ZZ"}, Case{"fr", "<html>portal</html>", "France", "FR"},
                          Case{"", "", "United States", "US"}})
    {
        SCOPED_TRACE(c.networkIso);
        ResetWorld();
        Sdk::AndroidDeviceConfig device = Device();
        device.networkCountryIso = c.networkIso;
        Start(device);
        Engine::PlayerPrefs::SetString("td_firebase_key", "id");
        Engine::PlayerPrefs::SetString("td_ip_info", c.cachedReply);
        InitManager(kTdOnly);
        auto props = ThinkingAnalytics::GetSuperProperties();
        EXPECT_EQ(props["country"], c.country);
        EXPECT_EQ(props["countryCode"], c.code);
    }
}

TEST_F(TDAnalyticsAdapterTest, EventTimeIsInMicrosecondsAndMirroredValuesKeepTheirTypes)
{
    Start();
    Engine::PlayerPrefs::SetString("td_firebase_key", "id");
    InitManager(kTdOnly);
    const auto second = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
    // The clock is fixed after Init, so the start runs on normal time and just the event below
    // gets the known instant.
    Engine::Time::SetNowSource([second] { return second; });
    // Asked for Firebase, which is not enabled here, so the recorded line is the mirrored copy.
    // Its parameters keep the order flag, n, none, which the indexes below rely on.
    EventReportMgr::S()->ReportEvent("typed", MakeEventArgs({{"flag", true}, {"n", 3}, {"none", EventValue()}}),
                                     EventPlatform::Firebase, false);
    auto events = Sdk::Analytics::AnalyticsRecorder::Events("thinkingdata");
    ASSERT_FALSE(events.empty());
    const auto line = events.back().line();
    // 1767225600 s times 1000000 is 1767225600000000, far beyond 32 bits, hence the 64-bit
    // constant.
    EXPECT_EQ(line["dynamic"]["event_time"], std::int64_t{1767225600} * 1000000);
    EXPECT_EQ(line["params"][0]["type"], "bool");
    EXPECT_EQ(line["params"][1]["type"], "long");
    // An empty value is passed on as null and not left out, so the parameter count stays the same.
    EXPECT_EQ(line["params"][2]["type"], "null");
}

// The advertising id answers on the plug-in's thread while the main thread keeps reporting; the super-property
// update must reach the main thread first (the thread sanitizer run checks that nothing races).
TEST_F(TDAnalyticsAdapterTest, AdvertisingIdIsSetOnTheMainThread)
{
    Start();
    Engine::PlayerPrefs::SetString("td_firebase_key", "id");
    InitManager(kTdOnly);
    // Reporting before every frame keeps the main thread inside the SDK while the id arrives from
    // the other thread. An update made directly from that thread would then collide with these
    // calls.
    ASSERT_TRUE(AwaitSuperProperty("advertising_id", []
                                   { EventReportMgr::S()->ReportEvent("busy", EventPlatform::TDAnalytics, false); }));
    EXPECT_EQ(ThinkingAnalytics::GetSuperProperties()["advertising_id"].get<std::string>().size(), 36u);
}

TEST_F(TDAnalyticsAdapterTest, ThrowingSdkDropsTheEventAndLogsOnce)
{
    WriteAnalyticsSettings(R"({"thinkingdata": {"throwOnTrack": true}})");
    Start();
    Engine::PlayerPrefs::SetString("td_firebase_key", "id");
    Engine::Debug::Capture capture;
    InitManager(kTdOnly);
    EventReportMgr::S()->ReportEvent("a", EventPlatform::TDAnalytics, false);
    EventReportMgr::S()->ReportEvent("b", MakeEventArgs(), EventPlatform::TDAnalytics, false);
    // Both calls throw, one without and one with a parameter map, and they share one log mark: two
    // failures, one error. The capture has been open since before Init, so Init may not log an
    // error either.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "thinkingdata track error:"));
}

} // namespace
