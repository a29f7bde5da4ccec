// Stored groups and their cache, the launch-time grouping (draws with pinned random numbers, fixed groups, country
// rules) with its analytics events, the ad facade's two later draws and the label table.
#include "GameScripts/ABTest/ABTestMap.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <deque>
#include <gmock/gmock.h>

using Kelvo::MMKV::MMKV;
using ::testing::ElementsAre;
using EventList = std::vector<std::string>;

// Runs the grouping through simulated launches. ResetWorld drops what a run holds in memory but
// keeps the saved values, so calling Launch twice acts as the same phone starting the app again,
// and FreshInstall between them acts as a new phone. Results are checked in two ways: the group
// the manager reports, and the event names recorded since a chosen point.
class ABTestMgrTest : public AnalyticsTest
{
protected:
    // One launch: a new world with the device's version and country, analytics, the install state, the random
    // numbers the draws take in order, then the launch-time grouping. Returns the events it sent.
    EventList Launch(int versionCode, const std::string& country, std::deque<float> draws = {})
    {
        ResetWorld();
        Sdk::AndroidDeviceConfig device = Device();
        device.versionCode = versionCode;
        device.country = country;
        Start(device);
        InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
        // Works out the install state that InitAbTest relies on, so it has to run first. A launch
        // at 100 followed by one at 101 counts as an updated install.
        AppVersionMgr::S()->Init();
        PinDraws(std::move(draws));
        // Counted after start-up, so events sent before the grouping are left out of the result.
        const size_t before = Names("thinkingdata").size();
        AppVersionMgr::S()->InitAbTest();
        return Since(before);
    }

    // Replaces both the queue and the manager's random source, so numbers left from an earlier
    // call are dropped. One draw too many fails the test; unused numbers do not, so a missing draw
    // has to show in the events or groups.
    void PinDraws(std::deque<float> draws)
    {
        m_Draws = std::move(draws);
        ABTestMgr::S()->SetRandomSource(
            [this]
            {
                EXPECT_FALSE(m_Draws.empty()) << "an unexpected draw";
                // Returning 0 avoids reading the front of an empty queue, so the test can go on
                // after the failure is recorded.
                if (m_Draws.empty())
                    return 0.0f;
                const float r = m_Draws.front();
                m_Draws.pop_front();
                return r;
            });
    }

    static EventList Since(size_t before)
    {
        EventList all = Names("thinkingdata");
        // The clamp keeps the start within the list: if fewer events exist than were counted
        // before, the result is empty.
        return EventList(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }

    // Every saved value gone, as on a new phone.
    void FreshInstall()
    {
        ResetWorld();
        Start();
        // Empties only the store; the Launch that follows resets the world again, so no group
        // cached in memory survives either.
        CPlayerPrefs::DeleteAll();
    }

    static int Group(const char* key) { return ABTestMgr::S()->GetABTestGroup(key); }

    // Numbers still to be drawn, the next one at the front.
    std::deque<float> m_Draws;
};

TEST_F(ABTestMgrTest, AnUngroupedTestIsZeroAndASetGroupIsSeenAtOnce)
{
    Start();
    EXPECT_EQ(Group("TEST_Fail"), 0);
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 2);
    EXPECT_EQ(Group("TEST_Fail"), 2);
    // The store holds encrypted text, not a plain number, so the raw value has to be decrypted
    // before it can be compared.
    EXPECT_EQ(CryptoUtility::DecryptString(MMKV::GetString("TEST_Fail", "")), "2");
    MMKV::SaveString("TEST_Voice_BGM", "bm90IG91ciBrZXk="); // written under another key
    // A saved text that cannot be decrypted reads as 0, the same as a test with no group.
    EXPECT_EQ(Group("TEST_Voice_BGM"), 0);
}

TEST_F(ABTestMgrTest, TheSavedGroupIsReadOnceThenCached)
{
    Start();
    CPlayerPrefs::SetInt("test_background", 3);
    // Drops the cached group while the store stays, so the next read has to come from the saved
    // value.
    ResetWorld();
    Start();
    EXPECT_EQ(Group("test_background"), 3);
    // The cache answers; a store change behind its back is not seen in this run.
    CPlayerPrefs::SetInt("test_background", 1);
    EXPECT_EQ(Group("test_background"), 3);
    ResetWorld();
    Start();
    EXPECT_EQ(Group("test_background"), 1);
}

TEST_F(ABTestMgrTest, AFreshInstallDrawsEachTestOnceWithItsEventAndASecondLaunchDrawsNothing)
{
    // The draws go to level, inter and bamboo in that order: 0.1 is below 0.6 and gives 1, 0.7 is
    // at least 0.5 and gives 2, 0.3 is below 0.7 and gives 1.
    EXPECT_THAT(Launch(100, "DE", {0.1f, 0.7f, 0.3f}),
                ElementsAre("TEST_1_52_Level_Old_V3", "TEST_Level5_Inter_New", "TEST_Mahjong_Bamboo_Normal_V18"));
    EXPECT_EQ(Group("TEST_1_52_Level_V3"), 1);
    EXPECT_EQ(Group("TEST_Level5_Inter"), 2);
    EXPECT_EQ(Group("TEST_Mahjong_Bamboo_V18"), 1);
    // Set without a draw or an event: the three numbers and three events belong to the tests
    // above.
    EXPECT_EQ(Group("test_background"), 1);

    // No numbers are pinned, so a single draw would fail inside the random source.
    EXPECT_THAT(Launch(100, "DE"), ElementsAre());
    EXPECT_EQ(Group("TEST_1_52_Level_V3"), 1);
    EXPECT_EQ(Group("TEST_Level5_Inter"), 2);
    EXPECT_EQ(Group("TEST_Mahjong_Bamboo_V18"), 1);
}

// The level test splits at 0.6 and 0.8, inter at 0.5 and bamboo at 0.7. A number equal to a
// threshold belongs to the higher group: 0.5999 gives level 1, 0.6 gives 2 and 0.8 gives 3.
TEST_F(ABTestMgrTest, EachDrawSplitsAtItsThresholds)
{
    struct Case
    {
        std::deque<float> draws;
        int level, inter, bamboo;
        EventList events;
    };
    const Case cases[] = {
        {{0.5999f, 0.4999f, 0.6999f},
         1,
         1,
         1,
         {"TEST_1_52_Level_Old_V3", "TEST_Level5_Inter_Old", "TEST_Mahjong_Bamboo_Normal_V18"}},
        {{0.6f, 0.5f, 0.7f},
         2,
         2,
         2,
         {"TEST_1_52_Level_All_V3", "TEST_Level5_Inter_New", "TEST_Mahjong_Bamboo_Thick_Test_V18"}},
        {{0.8f, 0.99f, 0.99f},
         3,
         2,
         2,
         {"TEST_1_52_Level_Time_V3", "TEST_Level5_Inter_New", "TEST_Mahjong_Bamboo_Thick_Test_V18"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.events.front());
        // Without this the groups saved by the previous case would stay and nothing would be
        // drawn.
        FreshInstall();
        EXPECT_EQ(Launch(100, "DE", c.draws), c.events);
        EXPECT_EQ(Group("TEST_1_52_Level_V3"), c.level);
        EXPECT_EQ(Group("TEST_Level5_Inter"), c.inter);
        EXPECT_EQ(Group("TEST_Mahjong_Bamboo_V18"), c.bamboo);
    }
}

TEST_F(ABTestMgrTest, AnUpdatedInstallDrawsOnlyTheAllUserTestWithTheOldUserEvent)
{
    Launch(100, "DE", {0.1f, 0.1f, 0.1f});
    CPlayerPrefs::DeleteKey("TEST_1_52_Level_V3");
    CPlayerPrefs::DeleteKey("TEST_Mahjong_Bamboo_V18");
    // Two keys are gone but one number is pinned: only the bamboo test draws for an updated
    // install, and 0.9 is past its 0.7 threshold. A draw for the level test would fail for lack of
    // a number.
    EXPECT_THAT(Launch(101, "DE", {0.9f}), ElementsAre("TEST_Mahjong_Bamboo_Thick_Ou_Test_V18"));
    EXPECT_EQ(Group("TEST_1_52_Level_V3"), 0); // normal level files
    CPlayerPrefs::DeleteKey("TEST_Mahjong_Bamboo_V18");
    // The version is the same as at the previous launch, yet the event keeps its Ou form, so an
    // install stays an old one after its first updated launch.
    EXPECT_THAT(Launch(101, "DE", {0.2f}), ElementsAre("TEST_Mahjong_Bamboo_Ou_Normal_V18"));
}

TEST_F(ABTestMgrTest, FixedGroupsAreWrittenAgainAtEveryLaunch)
{
    Launch(100, "DE", {0.1f, 0.1f, 0.1f});
    ABTestMgr::S()->SetAbTestGroup("TEST_Fail", 1); // the debug screen
    Launch(100, "DE");
    const std::pair<const char*, int> fixed[] = {
        {"TEST_Fail", 2},           {"TEST_Voice_Eliminate", 3},      {"TEST_Mahjong_Skin", 1},
        {"TEST_Mahjong_Button", 1}, {"TEST_Inter_Timeout_Enable", 1}, {"TEST_Mahjong_Landscape", 3},
        {"TEST_Voice_BGM", 1},      {"TEST_Voice_Crush", 3},          {"TEST_Voice_Win_V2", 2},
        {"TEST_Voice_Maple_V2", 2}, {"TEST_Inter_Price_Cache", 1},    {"TEST_Mahjong_Honor_V18", 2},
    };
    for (const auto& [key, group] : fixed)
    {
        EXPECT_EQ(Group(key), group) << key;
        // Read from the store as well, since a group set only in the cache would be lost at the
        // next launch.
        EXPECT_EQ(CPlayerPrefs::GetInt(key), group) << key;
    }
}

TEST_F(ABTestMgrTest, CountryRulesOfTheLaunchAndOfTheAdFacade)
{
    struct Case
    {
        const char* country;
        const char* ipReply; // nullptr: none saved
        int max2025, max2025V2AtLaunch, max2025V2AfterAds;
        EventList adsEvents;
    };
    // In the last row the saved IP reply overrides the device: DE with a reply of ru ends in the
    // same groups as RU, and the lower-case code matches too.
    const Case cases[] = {
        {"de", nullptr, 1, 0, 0, {}},
        {"US", nullptr, 0, 1, 1, {}},
        {"RU", nullptr, 0, 0, 2, {"Mahjong_Max_Ru", "User_Country_Get"}},
        {"DE", R"({"countryCode":"ru"})", 0, 0, 2, {"Mahjong_Max_Ru", "User_Country_Get"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.country) + (c.ipReply ? " with IP" : ""));
        FreshInstall();
        // Has to come after FreshInstall, which deletes saved values, and before Launch, whose
        // country rule already depends on it.
        if (c.ipReply)
            SaveData::SetIpInfo(c.ipReply);
        Launch(100, c.country, {0.1f, 0.1f, 0.1f});
        EXPECT_EQ(Group("TEST_Mahjong_Max2025"), c.max2025);
        EXPECT_EQ(Group("TEST_Mahjong_Max2025_V2"), c.max2025V2AtLaunch);
        // Counted again, so the events of the launch are not mixed with those of the later
        // grouping.
        const size_t before = Names("thinkingdata").size();
        ABTestMgr::S()->GroupMahjongMaxV2();
        EXPECT_EQ(Since(before), c.adsEvents);
        EXPECT_EQ(Group("TEST_Mahjong_Max2025_V2"), c.max2025V2AfterAds);
        if (!c.adsEvents.empty())
        {
            // The last event is User_Country_Get, whose first parameter tells where the country
            // came from.
            const nlohmann::ordered_json line = Sdk::Analytics::AnalyticsRecorder::Events("thinkingdata").back().line();
            EXPECT_EQ(line["params"][0]["name"], "from");
            EXPECT_EQ(line["params"][0]["value"], c.ipReply ? "IP" : "Local");
        }
    }
}

TEST_F(ABTestMgrTest, TheConsentDrawDependsOnTheInstallStateAndHappensOnce)
{
    struct Case
    {
        int version;
        float draw;
        int group;
        const char* event;
    };
    // A new install splits at 0.1 and an updated one at 0.8, with the threshold itself in group 2:
    // 0.0999 gives 1 and 0.1 gives 2.
    const Case cases[] = {
        {100, 0.0999f, 1, "TEST_EU_UMP_NoClose_Old"},
        {100, 0.1f, 2, "TEST_EU_UMP_NoClose_New"},
        {101, 0.7999f, 1, "TEST_EU_UMP_NoClose_Ou_Old"},
        {101, 0.8f, 2, "TEST_EU_UMP_NoClose_Ou_New"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        FreshInstall();
        // An updated install needs an earlier launch at 100, otherwise 101 would be its first
        // version and count as new.
        if (c.version != 100)
            Launch(100, "DE", {0.1f, 0.1f, 0.1f});
        Launch(c.version, "DE", {0.1f, 0.1f, 0.1f});
        PinDraws({c.draw});
        size_t before = Names("thinkingdata").size();
        ABTestMgr::S()->GroupTEST_EU_UMP();
        EXPECT_EQ(Since(before), EventList{c.event});
        EXPECT_EQ(Group("TEST_EU_UMP"), c.group);
        before = Names("thinkingdata").size();
        // The one pinned number is used up, so a second draw would fail the test even if no event
        // were sent.
        ABTestMgr::S()->GroupTEST_EU_UMP(); // grouped: no draw, no event
        EXPECT_EQ(Since(before), EventList{});
    }
}

TEST(ABTestMapTest, EveryLabelNamesItsTestAndGroup)
{
    const std::map<std::string, ABTestMap::ABTestMapValue> map = ABTestMap::GetABTestMap();
    // Fixes the size of the table, so adding or removing a label means changing this number too.
    EXPECT_EQ(map.size(), 78u);
    for (const auto& [label, row] : map)
    {
        EXPECT_EQ(row.group, label);
        EXPECT_GE(row.value, 1);
        EXPECT_LE(row.value, 4);
    }
    EXPECT_EQ(map.at("TEST_Fail_Ou_Old"), ABTestMap::ABTestMapValue("TEST_Fail_Ou_Old", "TEST_Fail", 1));
    EXPECT_EQ(map.at("Mahjong_Max_Ru").key, "TEST_Mahjong_Max2025_V2");
    EXPECT_EQ(map.at("TEST_Voice_Maple_Ou_Dev_Test2").value, 2);
    EXPECT_EQ(map.at("TEST_Mahjong_Honor_Round_Ou_Test_V18").value, 3);
    // The number in a label is not its group: Test3 here is group 4, while Test2 above is group 2,
    // so values must come from the table and not from the name.
    EXPECT_EQ(map.at("TEST_Voice_Crush_Ou_Test3").value, 4);
    EXPECT_EQ(map.at("TEST_1_52_Level_Time_V3").key, "TEST_1_52_Level_V3");
    EXPECT_EQ(map.at("TEST_EU_UMP_NoClose_Ou_New"),
              ABTestMap::ABTestMapValue("TEST_EU_UMP_NoClose_Ou_New", "TEST_EU_UMP", 2));
}
