#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "LumoFramework/Scripts/Framework/App/UnityBehaviour.h"
#include "Sdk/Analytics/Adjust.h"
#include "Sdk/Analytics/FacebookSdk.h"
#include "SdkAdapter/AnalyticsFixture.h"
#include "SdkAdapter/EventReports/AdjustAdapter.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using Sdk::Analytics::AnalyticsRecorder;

namespace
{

class AttributionSocialTest : public AnalyticsTest
{
protected:
    // Returns the parameters of the first event with that name, or JSON null when there is none.
    // Callers should check is_array() before indexing, as the first test does.
    static nlohmann::ordered_json ParamsOf(const char* service, const std::string& name)
    {
        for (const auto& event : AnalyticsRecorder::Events(service))
            if (event.name == name)
                return event.line()["params"];
        return nullptr;
    }
};

TEST_F(AttributionSocialTest, EachAttributionBecomesChannelAdjustWithoutCommonParameters)
{
    // The attribution has to be in the settings before InitManager starts Adjust. The fields left
    // out here, such as adgroup, must still appear as parameters.
    WriteAnalyticsSettings(R"({"adjust": {"attribution": {"network": "Ads", "campaign": "spring", "costAmount": 0.25,
                                                          "costCurrency": "EUR"}}})");
    InitManager();
    MakeFirebaseReady();
    Frames(10);
    auto params = ParamsOf("firebase", "Channel_Adjust");
    ASSERT_TRUE(params.is_array());
    std::vector<std::string> keys;
    for (const auto& param : params)
        keys.push_back(param["name"]);
    // The exact list also proves that no common parameters were added. Its order matters below,
    // where index 1 is the campaign and index 5 the cost amount.
    EXPECT_THAT(keys, ElementsAre("network", "campaign", "adgroup", "creative", "costType", "costAmount", "costCurrency"));
    EXPECT_EQ(params[5]["type"], "double");
    EXPECT_EQ(params[1]["value"], "spring");

    Sdk::Analytics::AdjustAttribution later;
    later.network = "Organic";
    // No frame is run after the change: the report must have reached the recorders by the time
    // this call returns. The count of 2 is the answer at start plus this change.
    Sdk::Analytics::Adjust::SimulateAttributionChange(later);
    auto names = Names("thinkingdata");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Channel_Adjust"), 2);
    // Without cost data: an empty text parameter for Firebase, an absent value for ThinkingData.
    auto firebase = AnalyticsRecorder::Events("firebase").back().line()["params"];
    EXPECT_EQ(firebase[5]["type"], "string");
    EXPECT_EQ(firebase[5]["value"], "");
    auto td = AnalyticsRecorder::Events("thinkingdata").back().line()["params"];
    EXPECT_EQ(td[5]["type"], "null");
}

TEST_F(AttributionSocialTest, NoAttributionAnswerReportsNothing)
{
    WriteAnalyticsSettings(R"({"adjust": {"attribution": null}})");
    // ThinkingData is enabled so that a wrongly sent Channel_Adjust would have a place to be
    // recorded; with Adjust alone the zero count would prove nothing.
    InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"},
                    {"enable": true, "platformName": "Adjust", "appId": "a"}])");
    Frames(10);
    auto names = Names("thinkingdata");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Channel_Adjust"), 0);
}

TEST_F(AttributionSocialTest, EnvironmentFollowsTheApplicationMode)
{
    for (auto mode : {Lumo::AppConfig::APP_MODE::ReleaseMode, Lumo::AppConfig::APP_MODE::DebugMode})
    {
        ResetWorld();
        Start();
        // The mode must be set before InitManager, because the Adjust configuration is built
        // during Init. Start() runs first and marks the world as started, so InitManager does not
        // start it again.
        Lumo::AppConfig::S()->appMode = mode;
        InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "tok"}])");
        const bool release = mode == Lumo::AppConfig::APP_MODE::ReleaseMode;
        EXPECT_EQ(Sdk::Analytics::Adjust::config().environment,
                  release ? Sdk::Analytics::AdjustEnvironment::Production : Sdk::Analytics::AdjustEnvironment::Sandbox);
        EXPECT_EQ(Sdk::Analytics::Adjust::config().appToken, "tok");
        EXPECT_TRUE(Sdk::Analytics::Adjust::config().launchDeferredDeeplink);
    }
}

TEST_F(AttributionSocialTest, TokensAndRevenueReachAdjustParameterEventsDoNot)
{
    InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "a"},
                    {"enable": true, "platformName": "Facebook", "appId": "f"}])");
    // These frames let Facebook finish initialising, so its activation event is already recorded.
    // The capture opens afterwards to keep the start-up log lines out of the comparison.
    Frames(5);
    Engine::Debug::Capture capture;
    // Both forms with parameters, the map and the single integer, must be missing from both
    // recorders and from the log. Adjust takes just the bare name, as an event token.
    EventReportMgr::S()->ReportEvent("with_map", MakeEventArgs({{"k", 1}}), EventPlatform::All, false);
    EventReportMgr::S()->ReportEvent("with_int", "k", 1, EventPlatform::All, false);
    EventReportMgr::S()->ReportEvent("abc123", EventPlatform::Adjust, false);
    // Revenue tracking is called on the adapter and not through the manager, hence the cast; it
    // fails the test if the manager hands out another adapter type.
    auto* adjust = dynamic_cast<AdjustAdapter*>(EventReportMgr::S()->GetEventReportAdapter(EventPlatform::Adjust));
    ASSERT_NE(adjust, nullptr);
    Sdk::Analytics::AdjustAdRevenue revenue("admob_sdk");
    revenue.setRevenue(0.5, "USD");
    adjust->TrackAdRevenue(revenue);

    EXPECT_THAT(Names("adjust"), ElementsAre("sdk_start", "abc123", "ad_revenue"));
    EXPECT_THAT(Names("facebook"), ElementsAre("fb_mobile_activate_app"));
    EXPECT_THAT(EventLogLines(capture), ElementsAre("[EventLog]:Adjust:abc123", "[EventLog]:Adjust: track revenue 0.5"));
}

TEST_F(AttributionSocialTest, FacebookInitialisesFirstAndActivatesOnEveryReturn)
{
    // The latency outlasts the two frames InitManager runs, so the empty list below shows that no
    // activation is sent before initialising is done. The 12 frames that follow are enough to
    // complete it.
    WriteAnalyticsSettings(R"({"facebook": {"initLatencyMs": 200}})");
    InitManager(R"([{"enable": true, "platformName": "Facebook", "appId": "f"}])");
    EXPECT_TRUE(Names("facebook").empty()); // initialising
    Frames(12);
    EXPECT_THAT(Names("facebook"), ElementsAre("fb_mobile_activate_app"));

    Lumo::UnityBehaviour::S()->OnApplicationPause(true);
    Lumo::UnityBehaviour::S()->OnApplicationPause(false);
    // A second return without a pause in between still activates: one event from the start and two
    // from the returns make three.
    Lumo::UnityBehaviour::S()->OnApplicationPause(false);
    EventReportMgr::S()->ReportEvent("Pass_Level_5", EventPlatform::Facebook, false);
    EXPECT_THAT(Names("facebook"),
                ElementsAre("fb_mobile_activate_app", "fb_mobile_activate_app", "fb_mobile_activate_app", "Pass_Level_5"));
}

TEST_F(AttributionSocialTest, ThrowingSdksDropTheirEvents)
{
    WriteAnalyticsSettings(R"({"adjust": {"throwOnTrack": true}, "facebook": {"throwOnLog": true}})");
    InitManager(R"([{"enable": true, "platformName": "Adjust", "appId": "a"},
                    {"enable": true, "platformName": "Facebook", "appId": "f"}])");
    Frames(5);
    Engine::Debug::Capture capture;
    for (int i = 0; i < 2; ++i)
        EventReportMgr::S()->ReportEvent("tok", EventPlatform::All, false);
    // Two rounds through two throwing SDKs make four failures but two log lines, since each
    // adapter logs just its first. Later failures drop the event without a message.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "adjust track error:"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "facebook log error:"));
    // The start event is still recorded, so the throwing setting affects tracked events and not
    // the start of Adjust.
    EXPECT_THAT(Names("adjust"), ElementsAre("sdk_start"));
}

} // namespace
