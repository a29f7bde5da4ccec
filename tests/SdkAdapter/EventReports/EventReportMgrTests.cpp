/*
 * Checks how the event manager turns its JSON configuration into adapters and how it routes events
 * to them. Each test writes a configuration, runs Init as a routine and then reports events,
 * reading the result from the recorders, the captured log and the key-value store. Log captures
 * are opened before Init where its own lines matter and after it where they would get in the way.
 * Once-only marks live in the key-value store and must be saved before the world is reset.
 */
#include "Engine/Core/PlayerPrefs.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{

class EventReportMgrTest : public AnalyticsTest
{
};

TEST_F(EventReportMgrTest, FirstEnabledEntryOfEachPlatformWinsAndOddEntriesAreSkipped)
{
    Engine::Debug::Capture capture;
    InitManager(R"([
        {"enable": true, "platformName": "Firebase", "appId": "first"},
        {"enable": true, "platformName": "Firebase", "appId": "second"},
        {"enable": false, "platformName": "Adjust", "appId": "off"},
        {"enable": true, "platformName": "All", "appId": "all"},
        {"enable": true, "platformName": "firebase", "appId": "lower"},
        {"enable": true, "platformName": "Adjust", "appId": "on"}])");

    // Three lines for six entries: the second Firebase, the disabled Adjust, "All" and the
    // lower-case name start nothing. The disabled Adjust entry does not use up its platform, so
    // the later enabled one still wins.
    EXPECT_THAT(EventLogLines(capture),
                ElementsAre("[EventLog]:init", "[EventLog]:init Firebase:first", "[EventLog]:init Adjust:on"));
    // Platform names are matched by exact case, and an unknown one is skipped with a warning while
    // the entries after it are still read.
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "unknown platform \"firebase\" skipped"));
    EventReportMgr& mgr = *EventReportMgr::S();
    EXPECT_NE(mgr.GetEventReportAdapter(EventPlatform::Firebase), nullptr);
    EXPECT_NE(mgr.GetEventReportAdapter(EventPlatform::Adjust), nullptr);
    EXPECT_EQ(mgr.GetEventReportAdapter(EventPlatform::Facebook), nullptr);
    EXPECT_EQ(mgr.GetEventReportAdapter(EventPlatform::All), nullptr);
}

TEST_F(EventReportMgrTest, UnreadableConfigurationCreatesNoAdapterAndTheRoutineEnds)
{
    // Three ways to be unusable: an object instead of an array, a text where a boolean is needed,
    // and text that is not JSON at all. One bad field type discards the whole configuration, not
    // just its entry.
    for (const char* text : {"{\"enable\": true}", "[{\"enable\": \"yes\", \"platformName\": \"Firebase\"}]", "not json"})
    {
        SCOPED_TRACE(text);
        ResetWorld();
        Engine::Debug::Capture capture;
        InitManager(text);
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "config is null"));
        // Init counts as done even when it fails, so a start-up that waits for it can go on
        // without analytics.
        EXPECT_TRUE(EventReportMgr::S()->inited());
        EXPECT_FALSE(EventReportMgr::S()->configs().has_value());
        for (EventPlatform platform : {EventPlatform::Firebase, EventPlatform::Facebook, EventPlatform::Adjust,
                                       EventPlatform::TDAnalytics})
            EXPECT_EQ(EventReportMgr::S()->GetEventReportAdapter(platform), nullptr);
        // Nothing is asserted here; the call just has to return without a crash when there are no
        // adapters.
        EventReportMgr::S()->ReportEvent("dropped", EventPlatform::All, false);
    }
}

TEST_F(EventReportMgrTest, SecondInitNeitherRereadsNorWaitsAFrame)
{
    InitManager(R"([{"enable": true, "platformName": "Facebook", "appId": "x"}])");
    // The file now enables all four platforms, so a second read would be noticed: it would create
    // the Firebase adapter that is expected to be null below.
    WriteEventConfig(kAllFour);
    Engine::Debug::Capture capture;
    Engine::Routine again = EventReportMgr::S()->Init(EventReportMgr::kConfigFile);
    Engine::GameObject* host = Engine::GameObject::Create("Host2");
    host->AddComponent<RoutineHost>()->StartCoroutine(std::move(again));
    EXPECT_TRUE(EventLogLines(capture).empty());
    EXPECT_EQ(EventReportMgr::S()->GetEventReportAdapter(EventPlatform::Firebase), nullptr);
}

TEST_F(EventReportMgrTest, FirebaseEventsReachThinkingDataAlsoWithFirebaseOff)
{
    InitManager(R"([
        {"enable": false, "platformName": "Firebase", "appId": "off"},
        {"enable": true, "platformName": "TDAnalytics", "appId": "td"}])");
    // The Firebase adapter is absent, yet the event must arrive in ThinkingData. The mirroring
    // therefore cannot depend on Firebase being enabled.
    EventReportMgr::S()->ReportEvent("mirrored", EventPlatform::Firebase, false);
    EventReportMgr::S()->ReportEvent("to_td", EventPlatform::TDAnalytics, false);
    EXPECT_THAT(Names("thinkingdata"), ElementsAre("ta_app_install", "ta_app_start", "mirrored", "to_td"));
}

TEST_F(EventReportMgrTest, PlatformWithoutAdapterDropsSilently)
{
    InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "a"}])");
    Engine::Debug::Capture capture;
    EventReportMgr::S()->ReportEvent("Pass_Level_5", EventPlatform::Facebook, false);
    // The capture has to be entirely empty: a missing adapter gives no warning and no
    // "[EventLog]:" line either.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_TRUE(Names("facebook").empty());
}

TEST_F(EventReportMgrTest, OnceOnlyEventsAreReportedOnceAcrossRestarts)
{
    InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "a"}])");
    EventReportMgr::S()->ReportEvent("tok001", EventPlatform::All, true);
    EventReportMgr::S()->ReportEvent("tok001", EventPlatform::All, true);
    // The mark's key is the asked platform joined to the event name, so the same event asked for
    // another platform has a mark of its own.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("All_tok001"), 1);
    Engine::PlayerPrefs::Save(); // as the player saves on quit

    ResetWorld();
    InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "a"}])");
    EventReportMgr::S()->ReportEvent("tok001", EventPlatform::All, true);
    EventReportMgr::S()->ReportEvent("tok001", EventPlatform::Adjust, true); // a mark per asked platform
    // The file keeps both runs. After the second "sdk_start" the repeat for All is held back by
    // the saved mark, and the last "tok001" comes from the request for Adjust.
    EXPECT_THAT(FileNames("adjust"), ElementsAre("sdk_start", "tok001", "sdk_start", "tok001"));
}

TEST_F(EventReportMgrTest, AllReachesEveryAdapterOnceInRegistrationOrder)
{
    InitManager();
    MakeFirebaseReady();
    Frame();
    // ThinkingData could get this event twice, once for itself and once as the mirror of Firebase.
    // The count of 1 below rules that out.
    EventReportMgr::S()->ReportEvent("everyone", EventPlatform::All, false);
    EventReportMgr::S()->ReportEvent("with_args", MakeEventArgs({{"k", 1}}), EventPlatform::All, false);
    for (const char* service : {"firebase", "thinkingdata", "facebook", "adjust"})
    {
        SCOPED_TRACE(service);
        auto names = Names(service);
        EXPECT_EQ(std::count(names.begin(), names.end(), "everyone"), 1);
        // Events with parameters reach just Firebase and ThinkingData; the other two adapters drop
        // them.
        const bool takesArgs = std::string(service) == "firebase" || std::string(service) == "thinkingdata";
        EXPECT_EQ(std::count(names.begin(), names.end(), "with_args"), takesArgs ? 1 : 0);
    }
}

TEST_F(EventReportMgrTest, UpdateIpInfoNeedsTheProductAnalyticsAdapter)
{
    Start();
    // Two cases without the adapter: here nothing has been created yet, and below just Firebase
    // exists. Neither call may store the reply, or a later start would pick it up.
    EventReportMgr::S()->UpdateIpInfo(R"({"countryCode": "DE"})"); // before Init
    InitManager(R"([{"enable": true, "platformName": "Firebase", "appId": "f"}])");
    EventReportMgr::S()->UpdateIpInfo(R"({"countryCode": "DE"})");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("td_ip_info"));
}

} // namespace
