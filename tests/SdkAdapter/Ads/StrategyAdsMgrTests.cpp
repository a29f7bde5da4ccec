// The strategy ad manager end to end over the shipped "Config/ad_configs_1" and the simulated network: start-up,
// preloading (rewarded ads 10 s of real time later), shows through the overlay, relayed events and the revenue
// booking; a missing or unreadable configuration.
#include "AdsFixture.h"
#include "Engine/Core/PlayerPrefs.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "Sdk/Ads/AdOverlay.h"
#include "SdkAdapter/Ads/Strategy/VeskAdStrategy.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;

// The default for StartManager: tiered units with slow loading and no test variant.
const AdStrategyInfo kSlow(AdStrategy::Vesk, AdTestStrategy::Normal, AdLoadStrategy::Slow);

class StrategyAdsMgrTest : public AdsTest
{
protected:
    // Puts the configuration into the test package. An empty argument copies the project's real
    // file, so an empty file cannot be shipped this way; other text is written as it is.
    void ShipAdConfig(const std::string& json = "")
    {
        const std::filesystem::path path = m_Package / "Resources/Config/ad_configs_1.json";
        std::filesystem::create_directories(path.parent_path());
        // Overwriting is allowed because copy_file would otherwise fail when a file is already in
        // place.
        if (json.empty())
            std::filesystem::copy_file(std::filesystem::path(MAHJONG_SOURCE_DIR) /
                                           "Assets/Resources/Config/ad_configs_1.json",
                                       path, std::filesystem::copy_options::overwrite_existing);
        else
            std::ofstream(path) << json;
    }

    // Ship the configuration before calling this, since Init looks it up when it runs. Init is a
    // coroutine, so it needs a host object to run on and the three frames to get through its
    // steps.
    void StartManager(const AdStrategyInfo& info = kSlow)
    {
        Engine::GameObject* host = Engine::GameObject::Create("AdsHost");
        host->AddComponent<RoutineHost>()->StartCoroutine(
            StrategyAdsMgr::S()->Init("Config/ad_configs_1", false, 12, info));
        Frames(3);
    }
};

// Follows the shipped file into two adapters: the waterfall of V tiers and the normal adapter. The
// state string at the end shows which units were loaded.
TEST_F(StrategyAdsMgrTest, TheShippedConfigurationBuildsTheWaterfallAndTheNormalAdapter)
{
    ShipAdConfig();
    Engine::Debug::Capture capture;
    StartManager();
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    ASSERT_TRUE(mgr.inited());
    ASSERT_NE(mgr.strategy(), nullptr);
    // The cast is unchecked and relies on the Vesk strategy requested through kSlow.
    EXPECT_EQ(static_cast<VeskAdStrategy*>(mgr.strategy())->adapters().size(), 2u);
    EXPECT_TRUE(capture.Contains("[AdsMgr]:Admob config id = 0, count = 8"));
    EXPECT_TRUE(capture.Contains("[AdsMgr]:Admob config id = 1, count = 2"));
    EXPECT_TRUE(capture.Contains("[AdsMgr]:ad config: V0, Interstitial, ca-app-pub-0000000000000000/0000000100"));
    ASSERT_TRUE(WaitFor(
        [&] {
            return mgr.IsAdReady(AdType::Interstitial, "inter", "V0") &&
                   mgr.IsAdReady(AdType::Interstitial, "inter", "N5");
        }));
    // An empty tier asks for any rewarded unit, and none is ready because their preload has not
    // begun.
    EXPECT_FALSE(mgr.IsAdReady(AdType::Reward, "reward", ""));
    // An entry holds the strategy letter, the index, the unit and the state, and "|" closes an
    // adapter's list. V_0_100_1 is V0, whose unit id ends in 0000000100, ready with state 1. V1 to
    // V3 stay at 7, not loaded, because V0 filled. The normal unit N5 is written with the letter
    // O.
    EXPECT_EQ(mgr.strategy()->GetAdState(AdType::Interstitial, "inter"),
              "V_0_100_1,V_1_110_7,V_2_120_7,V_3_130_7,|O_5_150_1,|");
}

TEST_F(StrategyAdsMgrTest, RewardedAdsPreloadTenSecondsOfRealTimeLaterEvenWhenTheGameIsPaused)
{
    ShipAdConfig();
    StartManager();
    // With the scale at 0 game time stands still, so a delay measured in game time would never
    // end.
    Engine::Time::SetTimeScale(0.0f);
    // 9.5 s is short of the ten seconds; the further second below makes 10.5 s.
    Step(9.5f);
    Settle();
    EXPECT_FALSE(StrategyAdsMgr::S()->IsAdReady(AdType::Reward, "reward", ""));
    Step(1.0f);
    EXPECT_TRUE(WaitFor([] { return StrategyAdsMgr::S()->IsAdReady(AdType::Reward, "reward", "V0"); }));
    // The time scale is static state and is put back for whatever runs next. The checks above are
    // EXPECTs, so this line is reached even if one of them fails.
    Engine::Time::SetTimeScale(1.0f);
}

// Follows one show from the prepare event to the reload, and checks that events, saved counters
// and reported values agree.
TEST_F(StrategyAdsMgrTest, AnInterstitialShowsAsTheOverlayAndItsImpressionIsBooked)
{
    ShipAdConfig();
    StartManager();
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    std::vector<std::string> seen;
    std::vector<double> revenues;
    mgr.onAdPrepare += [&](AdType type) { seen.push_back("prepare " + std::string(EnumName(type))); };
    mgr.onAdShow += [&](BaseAd* ad) { seen.push_back("show " + ad->adConfig()->GetAdName()); };
    mgr.onAdClose += [&](BaseAd* ad) { seen.push_back("close " + ad->adConfig()->GetAdName()); };
    mgr.onAdRevenue += [&](double value) { revenues.push_back(value); };
    // Both adapters have to be ready first, or the state string reported with the prepare event
    // would depend on timing.
    ASSERT_TRUE(WaitFor(
        [&] {
            return mgr.IsAdReady(AdType::Interstitial, "inter", "V0") &&
                   mgr.IsAdReady(AdType::Interstitial, "inter", "N5");
        }));

    ASSERT_TRUE(mgr.ShowInter("inter", ""));
    ASSERT_NE(Sdk::Ads::AdOverlay::Current(), nullptr);
    // Closing and payment arrive separately, so both are awaited before the order and the values
    // are checked.
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 3 && revenues.size() == 1; }));
    EXPECT_THAT(seen, ElementsAre("prepare Interstitial", "show V0", "close V0"));
    // 2000 micros become 0.002 in single precision, widened to double, and the test expects
    // exactly that value.
    EXPECT_EQ(revenues[0], static_cast<double>(2000.0f / 1000000.0f));
    EXPECT_EQ(mgr.InterCount(), 1);
    EXPECT_EQ(mgr.ltv(), revenues[0]);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StrategyAdsMgr::KEY_INTER_COUNT), 1);
    // The lifetime value is saved as text through DoubleToStr, so the expected text is made by the
    // same conversion.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(StrategyAdsMgr::m_LifeTimeValueKey),
              Lumo::CustomExtensions::DoubleToStr(revenues[0]));
    // The tier that was shown last is saved by name.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("vesk_inter_last"), "V0");

    const auto prepared = Events("v_ad_show_prepare");
    ASSERT_EQ(prepared.size(), 1u);
    // The state is recorded before the show takes the ad, so V0 still counts as ready here.
    EXPECT_EQ(Param(prepared[0], "ad_state"), "V_0_100_1,V_1_110_7,V_2_120_7,V_3_130_7,|O_5_150_1,|");
    const auto impressions = Events("ad_impression_revenue");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(Param(impressions[0], "adNetwork"), "admob_com.google.ads.mediation.admob.AdMobAdapter");
    EXPECT_EQ(Param(impressions[0], "format"), "Interstitial");
    EXPECT_EQ(Param(impressions[0], "adUnit"), "ca-app-pub-0000000000000000/0000000100");
    EXPECT_THAT(Names("facebook"), ::testing::Contains("AdImpression"));
    // the closed ad's queue starts again from V0
    ASSERT_TRUE(WaitFor([&] { return mgr.IsAdReady(AdType::Interstitial, "inter", "V0"); }));
    // The new V0 and the untouched N5. A third object would mean that the closed ad was not
    // destroyed.
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 2);
}

TEST_F(StrategyAdsMgrTest, ARewardedShowCallsItsCallbackWithTheRewardAndBooksRevenueFromTheUnit)
{
    ShipAdConfig();
    StartManager();
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    // 10.5 s passes the delay before rewarded ads are preloaded; without it the wait below would
    // find nothing loading.
    Step(10.5f);
    ASSERT_TRUE(WaitFor([&] { return mgr.IsAdReady(AdType::Reward, "reward", "V0"); }));
    std::vector<bool> rewards;
    ASSERT_TRUE(mgr.ShowReward(
        "reward", "V0", [&](BaseAd*, bool reward) { rewards.push_back(reward); }, false));
    // The callback and the count are separate results. The count goes up when the paid impression
    // is booked, so both are awaited.
    ASSERT_TRUE(WaitFor([&] { return !rewards.empty() && mgr.RewardCount() == 1; }));
    EXPECT_THAT(rewards, ElementsAre(true));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(StrategyAdsMgr::KEY_REWARD_COUNT), 1);
}

// OnAdRevenue may be called off the main thread. It queues the booking, and the next frame raises
// the events and updates the saved values, so handlers need no locking.
TEST_F(StrategyAdsMgrTest, PaidImpressionsFromAnyThreadAreBookedOnTheMainThreadInTheNextFrame)
{
    ShipAdConfig();
    StartManager();
    StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
    int raised = 0;
    mgr.onAdRevenue += [&](double) { ++raised; };
    std::thread sdk(
        [&]
        {
            for (int i = 0; i < 2; ++i)
                mgr.OnAdRevenue(0.01, "USD", AdPlatform::Admob, "admob_x", "Estimated", "Interstitial", "u",
                                AdType::Interstitial);
        });
    // After the join both calls have returned, so the 0 below means that they were queued and not
    // that they are still on their way.
    sdk.join();
    EXPECT_EQ(raised, 0);
    Frame();
    // One frame handles the whole queue, not one entry per frame.
    EXPECT_EQ(raised, 2);
    // 0.01 + 0.01 is saved as the short text "0.02".
    EXPECT_EQ(Engine::PlayerPrefs::GetString(StrategyAdsMgr::m_LifeTimeValueKey), "0.02");
    // The type passed with the payment selects the counter, so two interstitial payments count as
    // two although nothing was shown.
    EXPECT_EQ(mgr.InterCount(), 2);
}

// A missing file, text that is not JSON and an unknown type name all end in the same state: no
// strategy, empty lists and shows that return false but are still reported.
TEST_F(StrategyAdsMgrTest, WithoutAReadableConfigurationNothingIsServedAndShowsFail)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // The null entry ships no file. The third parses as JSON, but its type is spelled "reward" and
    // not "Reward", and the error names that text.
    for (const Case& c :
         {Case{nullptr, "ad config asset not found: Config/ad_configs_1"}, Case{"not json", "ad config is null"},
          Case{R"({"enable": true, "platformName": "Admob", "adConfigs": [{"platformName": "Admob",
                                   "adTypeName": "reward", "adStrategyName": "Vesk", "sceneName": "reward",
                                   "adUnit": "x", "priority": 0}]})",
               "reward"}})
    {
        SCOPED_TRACE(c.error);
        // Each case begins with a new world and manager, because the event counts below are exact.
        ResetWorld();
        InitManager();
        MakeFirebaseReady();
        // Removes what the previous case shipped, so the null case really runs without a file.
        // Removing a file that is not there is no error.
        std::filesystem::remove(m_Package / "Resources/Config/ad_configs_1.json");
        if (c.json)
            ShipAdConfig(c.json);
        Engine::Debug::Capture capture;
        StartManager();
        StrategyAdsMgr& mgr = *StrategyAdsMgr::S();
        // A bad configuration may surface as a logged error or as a logged exception; either one
        // passes.
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.error) ||
                    capture.Contains(Engine::LogType::Exception, c.error));
        EXPECT_EQ(mgr.strategy(), nullptr);
        EXPECT_FALSE(mgr.IsAdReady(AdType::Interstitial, "inter", ""));
        EXPECT_TRUE(mgr.GetAds(AdType::Interstitial, "inter", "").empty());
        bool called = false;
        EXPECT_FALSE(mgr.ShowReward(
            "reward", "", [&](BaseAd*, bool) { called = true; }, false));
        // The refused request leaves no handler behind that a later reward could call by mistake.
        EXPECT_FALSE(mgr.onAdReward);
        EXPECT_FALSE(mgr.ShowInter("inter", ""));
        const auto failed = Events("ad_all_show_failed");
        // One report per refused call, in the order of the calls: rewarded first, then
        // interstitial.
        ASSERT_EQ(failed.size(), 2u);
        EXPECT_EQ(Param(failed[0], "format"), "Reward");
        EXPECT_EQ(Param(failed[1], "format"), "Interstitial");
        // With no strategy to ask, the prepare event carries this fixed text in place of the unit
        // states.
        EXPECT_EQ(Param(Events("v_ad_show_prepare")[0], "ad_state"), "strategy is null");
    }
}

} // namespace
