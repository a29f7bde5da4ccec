/*
 * Sends game events through EventHelper and reads back what each analytics service recorded.
 * EventHelper adds the common level and reward parameters, while the manager passes an event on to
 * the services enabled in its JSON configuration. Each test therefore calls InitManager with just
 * the services it needs before it logs anything. Attribution tokens can also go straight to the
 * Adjust SDK, which then has to be started separately.
 */
#include "Engine/Core/Application.h"
#include "GameScripts/Data/AdJustEvent.h"
#include "GameScripts/Data/FirebaseEvent.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/EventHelper.h"
#include "Sdk/Analytics/Adjust.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <gmock/gmock.h>
#include <map>

using Sdk::Analytics::AnalyticsRecorder;
using ::testing::ElementsAre;

namespace
{

class EventHelperTest : public AnalyticsTest
{
protected:
    // name -> value of the last recorded event of the service.
    static std::map<std::string, nlohmann::ordered_json> LastParams(const char* service)
    {
        // The map drops the recorded order, so tests can compare whole parameter sets. If a name
        // occurred twice the last value would stay, and without any event the map is empty.
        std::map<std::string, nlohmann::ordered_json> values;
        auto events = AnalyticsRecorder::Events(service);
        if (events.empty())
            return values;
        const nlohmann::ordered_json line = events.back().line();
        for (const auto& param : line["params"])
            values[param["name"]] = param["value"];
        return values;
    }
};

TEST_F(EventHelperTest, CommonParametersComeFromTheProvidersAndWin)
{
    InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
    // With no provider set, level and reward come from the save data.
    SaveData::SetGameLevel(12);
    SaveData::SetWatchRewardAdCount(3);
    EventHelper::LogEvent(FirebaseEvent::Game_Level_Start);
    EXPECT_EQ(LastParams("thinkingdata"),
              (std::map<std::string, nlohmann::ordered_json>{{"level", 12}, {"reward", 3}}));

    int level = 40;
    // The provider holds a reference to level, so the later change to 41 is seen without setting
    // it again.
    EventHelper::SetLevelProvider([&level] { return level; });
    EventHelper::SetRewardProvider([] { return 8; });
    // The caller's 99 loses to the provider's 40: the common parameters are written over those of
    // the call.
    EventHelper::LogEvent(FirebaseEvent::Prop_Use, "level", 99);
    EXPECT_EQ(LastParams("thinkingdata")["level"], 40);
    EXPECT_EQ(LastParams("thinkingdata")["reward"], 8);
    level = 41; // read at the moment of the call
    EventHelper::LogEvent(FirebaseEvent::Prop_Use, MakeEventArgs({{"type", std::string("hint")}}));
    EXPECT_EQ(LastParams("thinkingdata"),
              (std::map<std::string, nlohmann::ordered_json>{{"type", "hint"}, {"level", 41}, {"reward", 8}}));
}

TEST_F(EventHelperTest, AppOpenAndNetStateFollowReachability)
{
    InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EventHelper::LogAppOpen();
    EventHelper::LogNetState();
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EventHelper::LogAppOpen();
    // The first two events come from starting the service. Each LogAppOpen adds start_app and the
    // network state, and LogNetState adds user_net between them.
    EXPECT_THAT(Names("thinkingdata"), ElementsAre("ta_app_install", "ta_app_start", "start_app", "ad_net_open_off",
                                                   "user_net", "start_app", "ad_net_open_on"));
    auto events = AnalyticsRecorder::Events("thinkingdata");
    // Index 4 is user_net, logged while the network was unreachable.
    EXPECT_EQ(events[4].line()["params"][0]["value"], "No");
}

TEST_F(EventHelperTest, MilestonesReachTheOtherServicesWithoutFacebook)
{
    InitManager(R"([{"enable": true, "platformName": "Firebase", "appId": "f"},
                    {"enable": true, "platformName": "TDAnalytics", "appId": "t"},
                    {"enable": false, "platformName": "Facebook", "appId": "s"},
                    {"enable": true, "platformName": "Adjust", "appId": "a"}])");
    // Firebase must be ready, and a frame must run, before the milestone is logged and its last
    // event is read.
    MakeFirebaseReady();
    Frame();
    EventHelper::LogIncreaseEvent(FirebaseEvent::Pass_Level_5, AdJustEvent::Pass_Level_5);
    EXPECT_EQ(Names("firebase").back(), "Pass_Level_5");
    EXPECT_EQ(Names("thinkingdata").back(), "Pass_Level_5");
    // A milestone carries no parameters, not even the common level and reward.
    EXPECT_TRUE(AnalyticsRecorder::Events("firebase").back().line()["params"].empty());
    // Adjust gets the token from the second argument, while the other two services get the event
    // name.
    EXPECT_EQ(Names("adjust").back(), AdJustEvent::Pass_Level_5);
    EXPECT_TRUE(Names("facebook").empty());
}

TEST_F(EventHelperTest, DirectAttributionTokenSkipsTheManager)
{
    InitManager(R"([{"enable": true, "platformName": "Facebook", "appId": "s"}])");
    // The configuration above has no Adjust entry, so the SDK is started here by hand for the
    // direct call to be recorded.
    Sdk::Analytics::AdjustConfig config;
    config.appToken = "started-elsewhere";
    Sdk::Analytics::Adjust::InitSdk(config);
    Engine::Debug::Capture capture;
    EventHelper::TrackAdjustEvent(AdJustEvent::AdLTV_Top10Percent);
    EventHelper::LogFacebookEvent(FirebaseEvent::AdLTV_Top10Percent);
    EXPECT_EQ(Names("adjust").back(), AdJustEvent::AdLTV_Top10Percent);
    // Exactly one line: the Facebook event is logged by the manager, while the direct Adjust call
    // leaves no event line.
    EXPECT_THAT(EventLogLines(capture), ElementsAre("[EventLog]:Facebook:AdLTV_Top10Percent"));
}

// Needs no fixture, since it reads constants only.
TEST(EventCatalogueTest, NamesAreTheirIdentifiersAndTokensHaveTheirForm)
{
    EXPECT_STREQ(FirebaseEvent::Game_Level_Start, "Game_Level_Start");
    EXPECT_STREQ(FirebaseEvent::not_installed_via_gp, "not_installed_via_gp");
    for (const char* token : {AdJustEvent::Pass_Level_5, AdJustEvent::Value_01_8, AdJustEvent::User_pass_level_600})
    {
        const std::string text = token;
        // Three tokens stand as samples for the form: six characters, each a lower-case letter or
        // a digit.
        EXPECT_EQ(text.size(), 6u);
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return std::islower(c) || std::isdigit(c); }));
    }
}

} // namespace
