// Revenue milestones of the ad facade: lifetime and install-day tiers against remote thresholds (sent once, an
// unset threshold ending the pass, the debug factor), and the install-day show count.
#include "Engine/Core/Time.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdRevenueHelper.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using NameList = std::vector<std::string>;

// Runs the revenue helper against recorded analytics services, with remote thresholds, clock,
// country and install date all fixed. Each test starts with thresholds of 0.3 and 0.6 for the
// first two tiers. Launch can be called again within a test to act as a new process: saved
// preferences stay, while the recorded events and the application mode start over.
class AdRevenueHelperTest : public AnalyticsTest
{
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        Launch(R"({"NewUserAdLTVTOP10_DE": 0.3, "NewUserAdLTVTOP20_DE": 0.6})");
    }

    // A new process whose remote configuration holds `thresholds` as its active values.
    void Launch(const std::string& thresholds)
    {
        // The order matters: the device is set up before the start, and the thresholds are on disk
        // before InitManager runs. The temporary stream closes at the end of its statement, so the
        // file is complete by then.
        ResetWorld();
        Sdk::AndroidDeviceConfig device = Device();
        device.country = "DE"; // the debug mode reads the country from the device
        Start(device);
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/remote_config_active.json") << thresholds;
        InitManager(kAllFour);
        MakeFirebaseReady();
        // 2026-06-15 12:00 UTC; installed at 08:00 that day unless a test says otherwise
        Engine::Time::SetNowSource(
            [] { return Engine::Time::WallClock::time_point{} + std::chrono::seconds(1781524800); });
        // The saved country has to be DE like the device's, because the threshold names end in
        // _DE.
        SaveData::SetIpInfo(R"({"status":"success","countryCode":"DE"})");
        InstallOn("20260615080000");
    }

    // The date is text in year, month, day, hour, minute, second order. Launch sets it again, so a
    // test that wants another date must call this after Launch.
    static void InstallOn(const char* date) { CPlayerPrefs::SetString(Constants::KEY_APP_INSTALL_DATE, date); }

    static NameList Milestones(const char* service)
    {
        NameList found;
        // Adjust events are recorded under six-character codes such as ipuvn7, so names of that
        // length are kept along with the two readable prefixes. Any other event with a
        // six-character name would be kept too.
        for (const std::string& name : Sdk::Analytics::AnalyticsRecorder::EventNames(service))
            if (name.rfind("AdLTV", 0) == 0 || name.rfind("Value_01", 0) == 0 || name.size() == 6)
                found.push_back(name);
        return found;
    }

    static nlohmann::ordered_json Param(const std::string& event, const std::string& name)
    {
        for (const auto& recorded : Sdk::Analytics::AnalyticsRecorder::Events("firebase"))
        {
            if (recorded.name != event)
                continue;
            // The local keeps the JSON alive while the loop below refers to its params.
            const nlohmann::ordered_json line = recorded.line();
            for (const auto& param : line.at("params"))
                if (param.at("name") == name)
                    return param.at("value");
        }
        // A missing event or parameter becomes a JSON null, which equals no expected number or
        // text, so the comparison fails.
        return nullptr;
    }

    // The install-day check runs first, which is why the OneDay event precedes the lifetime one in
    // the expected lists.
    static void Impression(double ltv)
    {
        AdRevenueHelper::LogFirstDayAdLtvEvents(ltv);
        AdRevenueHelper::LogAdLtvEvents(ltv);
    }
};

TEST_F(AdRevenueHelperTest, EachTierIsSentOnceWhenTheValueReachesItsThreshold)
{
    // 0.5 passes 0.3 but not 0.6, so only the first tier is sent, once for the install day and
    // once for the lifetime, each with its own saved flag.
    Impression(0.5);
    EXPECT_THAT(Milestones("firebase"), ElementsAre("AdLTV_OneDay_Top10Percent", "AdLTV_Top10Percent"));
    EXPECT_THAT(Milestones("facebook"), ElementsAre("AdLTV_OneDay_Top10Percent", "AdLTV_Top10Percent"));
    EXPECT_THAT(Milestones("adjust"), ElementsAre("ipuvn7", "2ngc2g"));
    EXPECT_EQ(Param("AdLTV_Top10Percent", "revenue"), 0.5);
    EXPECT_EQ(Param("AdLTV_Top10Percent", "country_code"), "DE");
    EXPECT_TRUE(CPlayerPrefs::GetBool("user_revenue_sended_10_fd"));
    EXPECT_TRUE(CPlayerPrefs::GetBool("user_revenue_sended_10"));

    Impression(0.55);
    EXPECT_EQ(Milestones("firebase").size(), 2u);
    Impression(0.6); // equal to the threshold
    EXPECT_THAT(Milestones("firebase"), ElementsAre("AdLTV_OneDay_Top10Percent", "AdLTV_Top10Percent",
                                                    "AdLTV_OneDay_Top20Percent", "AdLTV_Top20Percent"));
}

TEST_F(AdRevenueHelperTest, AnUnsetThresholdEndsThePassUntilALaterLaunchSuppliesIt)
{
    // The second tier has no threshold and reads as 0, which ends the pass there. The third is not
    // reached, although 5 is far above its 0.1.
    Launch(R"({"NewUserAdLTVTOP10_DE": 0.3, "NewUserAdLTVTOP30_DE": 0.1})");
    InstallOn("20260614080000"); // the lifetime check alone
    Engine::Debug::Capture log;
    AdRevenueHelper::LogAdLtvEvents(5);
    EXPECT_THAT(Milestones("firebase"), ElementsAre("AdLTV_Top10Percent"));
    EXPECT_TRUE(log.Contains("[LogUserRevenueEvent] Revenue = 5"));
    EXPECT_TRUE(log.Contains("[LogUserRevenueEvent] Revenue 20 = 0"));
    EXPECT_FALSE(log.Contains("[LogUserRevenueEvent] Revenue 30 = 0.1"));

    // The first tier's flag was saved by the earlier launch, so now that 0.2 is supplied only the
    // second and third tiers are sent.
    Launch(R"({"NewUserAdLTVTOP10_DE": 0.3, "NewUserAdLTVTOP20_DE": 0.2, "NewUserAdLTVTOP30_DE": 0.1})");
    InstallOn("20260614080000");
    AdRevenueHelper::LogAdLtvEvents(5);
    EXPECT_THAT(Milestones("firebase"), ElementsAre("AdLTV_Top20Percent", "AdLTV_Top30Percent"));
    EXPECT_THAT(Milestones("firebase"), ::testing::Not(::testing::Contains("AdLTV_Top10Percent")));
}

TEST_F(AdRevenueHelperTest, TheDebugModeComparesAndReportsTenTimesTheValue)
{
    Launch(R"({"NewUserAdLTVTOP10_DE": 0.7})");
    // The mode is set after Launch because a launch resets it; the second Launch below relies on
    // that to return to release mode.
    Lumo::AppConfig::S()->appMode = Lumo::AppConfig::APP_MODE::DebugMode;
    Impression(0.07);
    EXPECT_THAT(Milestones("firebase"), ElementsAre("AdLTV_OneDay_Top10Percent", "AdLTV_Top10Percent"));
    // 0.07 times ten need not be exactly 0.7 in binary, so the comparison allows for rounding.
    EXPECT_DOUBLE_EQ(Param("AdLTV_OneDay_Top10Percent", "revenue").get<double>(), 0.7);

    Launch(R"({"NewUserAdLTVTOP10_DE": 0.7})");
    // Without deleting the saved flags, nothing would be sent in any mode, and the empty result
    // would say nothing about the factor.
    CPlayerPrefs::DeleteKey("user_revenue_sended_10");
    CPlayerPrefs::DeleteKey("user_revenue_sended_10_fd");
    Impression(0.07); // release mode
    EXPECT_THAT(Milestones("firebase"), IsEmpty());
}

TEST_F(AdRevenueHelperTest, TheThirdToEighthAdOfTheInstallDayAreMilestones)
{
    // Nine shows give six milestones: the first, second and ninth send none, but they still raise
    // the saved count to 9.
    for (int i = 0; i < 9; ++i)
        AdRevenueHelper::LogShowAdCount();
    const NameList expected{"Value_01_3", "Value_01_4", "Value_01_5", "Value_01_6", "Value_01_7", "Value_01_8"};
    EXPECT_EQ(Milestones("firebase"), expected);
    EXPECT_EQ(Milestones("facebook"), expected);
    EXPECT_THAT(Milestones("adjust"), ElementsAre("xd97yl", "0irpet", "t8a6iw", "uahl2o", "btetur", "w4kkey"));
    EXPECT_EQ(CPlayerPrefs::GetInt(AdRevenueHelper::kShowAdsCountKey), 9);

    // The clock stands at noon on the 15th, only about twelve hours after this install, so it is
    // the calendar date that ends the install day and not a span of 24 hours. The count then stays
    // at 9.
    InstallOn("20260614235959"); // the next day
    AdRevenueHelper::LogShowAdCount();
    EXPECT_EQ(CPlayerPrefs::GetInt(AdRevenueHelper::kShowAdsCountKey), 9);
}

} // namespace
