// The configuration-driven ad manager over the simulated networks: a full interstitial and rewarded cycle per
// network, the queues and the show strategies by configuration, adapter selection, configurations that serve
// nothing, show requests that show nothing, and the revenue booking.
#include "ConfigAdsFixture.h"
#include "Engine/Core/PlayerPrefs.h"
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"
#include "Sdk/Ads/AdOverlay.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;

// Drives the ad manager from a shipped JSON configuration through loading and showing to closing
// and revenue, and checks its callbacks, queues, analytics events and saved lifetime value. Tests
// ship a platform list with Serve, which also starts the manager, then use WaitFor to step frames
// until the simulated network's answers have arrived. Units reads a queue as unit names, with a
// null queue read as empty, so that order can be compared. Tests that loop over cases call Restart
// to begin each one with a new manager.
std::vector<std::string> Units(const AdsMgr::AdQueue* queue)
{
    std::vector<std::string> units;
    if (queue)
        for (const auto& ad : *queue)
            units.push_back(ad->adConfig()->adUnit);
    return units;
}

// One network's expected results. The platform name also serves as the JSON platform name and as
// the suffix of the test's name.
struct Network
{
    const char* platform;
    const char* mediation; // the "adNetwork" of its impressions
    const char* source;    // the attribution record's source
    double revenue;        // of one impression at the default 2000 micro-units
};

class AdsMgrNetworkTest : public ConfigAdsTest, public ::testing::WithParamInterface<Network>
{
};

TEST_P(AdsMgrNetworkTest, AnInterstitialAndARewardedAdLoadShowPayAndLoadAgain)
{
    const Network& net = GetParam();
    Serve({Platform(net.platform, {Unit(net.platform, "Interstitial", "i1"), Unit(net.platform, "Reward", "r1")})});
    AdsMgr& mgr = *AdsMgr::S();
    // Serve runs three frames after starting the Init coroutine, which is enough for it to finish.
    ASSERT_TRUE(mgr.inited());
    std::vector<std::string> seen;
    std::vector<double> revenues;
    // The handlers share one list, so the order between different callbacks is checked as well as
    // their number.
    mgr.onAdPrepare += [&](AdType type) { seen.push_back("prepare " + std::string(EnumName(type))); };
    mgr.onAdShowEvent += [&](BaseAd* ad) { seen.push_back("show event " + ad->adConfig()->adUnit); };
    mgr.onAdShow += [&](BaseAd* ad) { seen.push_back("show " + ad->adConfig()->adUnit); };
    mgr.onAdClose += [&](BaseAd* ad) { seen.push_back("close " + ad->adConfig()->adUnit); };
    mgr.onAdRevenue += [&](double value) { revenues.push_back(value); };
    // Both ads must be ready here, because the rewarded one is shown later without another wait.
    ASSERT_TRUE(WaitFor(
        [&] { return mgr.IsAdReady(AdType::Interstitial, "inter") && mgr.IsAdReady(AdType::Reward, "reward"); }));

    ASSERT_TRUE(mgr.ShowInter("inter"));
    ASSERT_NE(Sdk::Ads::AdOverlay::Current(), nullptr);
    // Revenue handlers run on a later frame than the booking, so the wait covers the payment as
    // well as the four show steps.
    ASSERT_TRUE(WaitFor([&] { return revenues.size() == 1 && seen.size() == 4; }));
    EXPECT_THAT(seen, ElementsAre("prepare Interstitial", "show event i1", "show i1", "close i1"));

    seen.clear();
    std::vector<bool> rewards;
    // Records true only when the reward was earned and the ad passed in is r1.
    ASSERT_TRUE(mgr.ShowReward(
        "reward", [&](BaseAd* ad, bool reward) { rewards.push_back(reward && ad->adConfig()->adUnit == "r1"); },
        false));
    ASSERT_TRUE(WaitFor([&] { return !rewards.empty() && revenues.size() == 2; }));
    EXPECT_THAT(rewards, ElementsAre(true));
    // The pending callback is cleared once it has been used, so it cannot answer a later show.
    EXPECT_FALSE(mgr.onAdReward);
    // the rewarded MAX unit raises no show event
    EXPECT_EQ(seen.back(), "close r1");
    EXPECT_THAT(revenues, ElementsAre(net.revenue, net.revenue));
    // An exact comparison works because adding a value to itself is exact in floating point. For
    // Max the sum is 0.004.
    EXPECT_EQ(mgr.ltv(), 2 * net.revenue);
    // The lifetime value is stored as text, so the expected value goes through the same
    // formatting.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdsMgr::m_LifeTimeValueKey),
              Lumo::CustomExtensions::DoubleToStr(2 * net.revenue));
    const auto impressions = Events("ad_impression_revenue");
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(Param(impressions[0], "adNetwork"), net.mediation);
    EXPECT_EQ(Param(impressions[0], "format"), "Interstitial");
    EXPECT_EQ(Param(impressions[1], "format"), "Reward");
    EXPECT_EQ(Param(impressions[1], "adUnit"), "r1");
    EXPECT_THAT(AttributionSources(), ElementsAre(net.source, net.source));
    EXPECT_THAT(Names("facebook"), ::testing::Contains("AdImpression"));

    // both closed units load again at once
    ASSERT_TRUE(WaitFor(
        [&] { return mgr.IsAdReady(AdType::Interstitial, "inter") && mgr.IsAdReady(AdType::Reward, "reward"); }));
    // Two first loads and two reloads after closing make four.
    EXPECT_EQ(Events("ad_load_success").size(), 4u);
    EXPECT_EQ(Events("ad_all_show_failed").size(), 0u);
}

// The AdMob revenue is divided as a float and then widened, which is not the same double as 0.002.
// The test compares revenues exactly, so the expected value has to be computed the same way.
INSTANTIATE_TEST_SUITE_P(Networks, AdsMgrNetworkTest,
                         ::testing::Values(Network{"Admob", "admob_com.google.ads.mediation.admob.AdMobAdapter",
                                                   "admob_sdk", static_cast<double>(2000.0f / 1000000.0f)},
                                           Network{"Max", "max_AppLovin", "applovin_max_sdk", 0.002}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(ConfigAdsTest, AdmobAdsAreQueuedBeforeMaxAdsAndTheLowestPriorityReadyAdIsShown)
{
    // Max comes first in the list and has the lowest priority number, yet its units are queued
    // behind AdMob's. The unit of type "All" joins no interstitial queue, which leaves three.
    Serve({Platform("Max", {Unit("Max", "Interstitial", "max-inter", 0), Unit("Max", "Interstitial", "max-b", 2)}),
           Platform("Admob", {Unit("Admob", "Interstitial", "admob-inter", 1), Unit("Admob", "All", "nothing")})});
    AdsMgr& mgr = *AdsMgr::S();
    ASSERT_TRUE(WaitFor([&] { return Units(mgr.Queue(AdType::Interstitial, "inter")).size() == 3; }));
    EXPECT_THAT(Units(mgr.Queue(AdType::Interstitial, "inter")), ElementsAre("admob-inter", "max-inter", "max-b"));
    ASSERT_TRUE(WaitFor([&] { return Events("ad_load_success").size() == 3; }));

    Engine::Debug::Capture capture;
    ASSERT_TRUE(mgr.ShowInter("inter"));
    EXPECT_TRUE(capture.Contains("[AdsMgrLog]:priority strategy inter 0 max-inter show"));
    // Showing puts the queue in priority order: max-inter 0, admob-inter 1, max-b 2. It had
    // started with admob-inter in front.
    EXPECT_THAT(Units(mgr.Queue(AdType::Interstitial, "inter")), ElementsAre("max-inter", "admob-inter", "max-b"));
    // Each entry is the unit and its state: 0 for the ad now on screen, 1 for the two still
    // loaded. A type without a queue gives an empty text.
    EXPECT_EQ(mgr.GetAdsState(AdType::Interstitial, "inter"), "max-inter-0,admob-inter-1,max-b-1,");
    EXPECT_EQ(mgr.GetAdsState(AdType::Banner, "inter"), "");
}

TEST_F(ConfigAdsTest, ThePlatformRateStrategyTriesAdmobFirstByTheAdmobRate)
{
    // The two extreme rates, 100 and 0, settle which branch the strategy takes.
    for (const auto& [rate, line] :
         {std::pair{100, "[AdsMgrLog]:admob first"}, std::pair{0, "[AdsMgrLog]:tradPlus first"}})
    {
        SCOPED_TRACE(line);
        // Each pass needs a new manager, because the rate is read from the configuration at start
        // and the load events are counted from zero.
        Restart();
        Serve({Platform("Admob", {Unit("Admob", "Interstitial", "a1"), Unit("Admob", "Interstitial", "a2", 1)}, true,
                        rate)});
        AdsMgr& mgr = *AdsMgr::S();
        mgr.SetAdShowStrategy(AdShowStrategy::PlatformRate);
        ASSERT_TRUE(WaitFor([&] { return Events("ad_load_success").size() == 2; }));
        Engine::Debug::Capture capture;
        std::vector<std::string> shown;
        mgr.onAdShow += [&](BaseAd* ad) { shown.push_back(ad->adConfig()->adUnit); };
        ASSERT_TRUE(mgr.ShowInter("inter"));
        EXPECT_TRUE(capture.Contains(line));
        ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }));
        EXPECT_THAT(shown, ElementsAre("a1")); // the AdMob units are tried after the (absent) TradPlus ones
    }
}

TEST_F(ConfigAdsTest, OnlyTheFirstEnabledEntryOfAKnownNetworkGetsAnAdapter)
{
    // AdMob is disabled and TradPlus is enabled without units; both end up without a platform
    // configuration. Max appears twice, and its second entry is ignored.
    Serve({Platform("Admob", {Unit("Admob", "Interstitial", "off")}, false), Platform("TradPlus", {}),
           Platform("Max", {Unit("Max", "Interstitial", "first")}),
           Platform("Max", {Unit("Max", "Interstitial", "second")})});
    AdsMgr& mgr = *AdsMgr::S();
    EXPECT_EQ(mgr.GetPlatConfig(AdPlatform::Admob), nullptr);
    EXPECT_EQ(mgr.GetPlatConfig(AdPlatform::TradPlus), nullptr);
    ASSERT_NE(mgr.GetPlatConfig(AdPlatform::Max), nullptr);
    ASSERT_TRUE(WaitFor([&] { return mgr.Queue(AdType::Interstitial, "inter"); }));
    // Gives the second Max entry time to add its unit, so its absence from the queue means
    // something.
    Settle();
    EXPECT_THAT(Units(mgr.Queue(AdType::Interstitial, "inter")), ElementsAre("first"));
}

TEST_F(ConfigAdsTest, TheDefaultConfigurationStandsInForAMissingOne)
{
    ShipAsset(AdsMgr::m_DefaultAdConfig, List({Platform("Admob", {Unit("Admob", "Reward", "fallback")})}));
    Engine::Debug::Capture capture;
    // Started directly, because Serve would ship the main configuration as well. The missing file
    // is logged as an error, and the start then continues with the default list.
    StartManager("Config/missing");
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "ad config asset null: Config/missing, try default"));
    EXPECT_THAT(Units(AdsMgr::S()->Queue(AdType::Reward, "reward")), ElementsAre("fallback"));
}

TEST_F(ConfigAdsTest, WithoutAUsableConfigurationEveryShowFailsAndNothingIsReady)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // The case without a file goes first, before anything is written at that path; the later cases
    // overwrite it. The last one fails on "reward" in lower case.
    for (const Case& c : {Case{nullptr, "ad config asset not found: Config/ad_configs_max and GameConfig/ad_configs"},
                          Case{"not json", "ad config is null"},
                          Case{R"([{"enable": true, "platformName": "Admob", "adConfigs": [{"platformName": "Admob",
                   "adTypeName": "reward", "adStrategyName": "Normal", "sceneName": "reward", "adUnit": "x"}]}])",
                               "reward"}})
    {
        SCOPED_TRACE(c.error);
        Restart();
        if (c.json)
            ShipAsset("Config/ad_configs_max", c.json);
        Engine::Debug::Capture capture;
        StartManager();
        AdsMgr& mgr = *AdsMgr::S();
        // A failed start may be reported as a logged error or as an exception, depending on the
        // case, so either is accepted.
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, c.error) ||
                    capture.Contains(Engine::LogType::Exception, c.error));
        EXPECT_FALSE(mgr.inited());
        EXPECT_FALSE(mgr.hasShowStrategy());
        EXPECT_FALSE(mgr.IsAdReady(AdType::Reward, "reward"));
        EXPECT_FALSE(mgr.ShowReward(
            "reward", [](BaseAd*, bool) {}, false));
        // A show that fails at once must not leave its callback pending.
        EXPECT_FALSE(mgr.onAdReward);
        EXPECT_FALSE(mgr.ShowInter("inter"));
        const auto failed = Events("ad_all_show_failed");
        // One failure event for each show request; the readiness check before them sends none.
        ASSERT_EQ(failed.size(), 2u);
        EXPECT_EQ(Param(failed[0], "format"), "Reward");
        EXPECT_EQ(Param(failed[1], "format"), "Interstitial");
        EXPECT_EQ(Param(failed[1], "adNetwork"), "max");
    }
}

TEST_F(ConfigAdsTest, AnUnknownPlacementLogsAndAPlacementWithNothingReadySendsTheFailure)
{
    // Has to be written before Serve starts the network. Several no-fill answers in a row keep a
    // repeated load from making the unit ready during the test.
    WriteAds(R"({"default": {"latencyMs": 1, "outcomes": ["nofill", "nofill", "nofill", "nofill"]}})");
    Serve({Platform("Admob", {Unit("Admob", "Interstitial", "empty")})});
    AdsMgr& mgr = *AdsMgr::S();
    Engine::Debug::Capture capture;
    // A placement that is not configured is an error in the log and sends no failure event, unlike
    // a known placement whose ads are not ready.
    EXPECT_FALSE(mgr.ShowInter("nowhere"));
    EXPECT_FALSE(mgr.ShowReward(
        "nowhere", [](BaseAd*, bool) {}, false));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "no nowhere"));
    EXPECT_TRUE(Events("ad_all_show_failed").empty());
    EXPECT_FALSE(mgr.IsAdReady(AdType::Banner, "inter"));
    EXPECT_FALSE(mgr.IsAdReady(AdType::All, "inter"));
    EXPECT_FALSE(mgr.IsAdReady(AdType::Interstitial, "nowhere"));

    EXPECT_FALSE(mgr.ShowInter("inter"));
    ASSERT_EQ(Events("ad_all_show_failed").size(), 1u);
    EXPECT_EQ(Param(Events("ad_all_show_failed")[0], "format"), "Interstitial");
}

TEST_F(ConfigAdsTest, ASecondRewardedRequestReplacesThePendingCallback)
{
    // Two units are needed: with r1 on screen, the second request still finds r2 loaded and is
    // accepted.
    Serve({Platform("Admob", {Unit("Admob", "Reward", "r1"), Unit("Admob", "Reward", "r2", 1)})});
    AdsMgr& mgr = *AdsMgr::S();
    ASSERT_TRUE(WaitFor([&] { return Events("ad_load_success").size() == 2; }));
    std::vector<std::string> calls;
    ASSERT_TRUE(mgr.ShowReward(
        "reward", [&](BaseAd*, bool) { calls.push_back("first"); }, false));
    // r1 is on screen, so r2's show fails in the SDK; the request still replaced the callback
    ASSERT_TRUE(mgr.ShowReward(
        "reward",
        [&](BaseAd* ad, bool reward)
        { calls.push_back("second " + ad->adConfig()->adUnit + " " + (reward ? "1" : "0")); },
        false));
    ASSERT_TRUE(WaitFor([&] { return !calls.empty(); }));
    // Leaves time for a late call of the replaced callback, which would add a second entry.
    Settle();
    // The second callback gets r1, the ad that was really watched, while r2's failed show reaches
    // analytics without calling it.
    EXPECT_THAT(calls, ElementsAre("second r1 1"));
    EXPECT_EQ(Events("ad_show_failed").size(), 1u);
}

TEST_F(ConfigAdsTest, RevenueIsBookedOnTheNextFrameAndTheLifetimeValueSurvivesARestart)
{
    // Set before Serve, because the manager reads the stored value while starting.
    Engine::PlayerPrefs::SetString(AdsMgr::m_LifeTimeValueKey, "0.1");
    Serve({});
    AdsMgr& mgr = *AdsMgr::S();
    EXPECT_EQ(mgr.ltv(), 0.1);
    std::vector<double> raised;
    mgr.onAdRevenue += [&](double value) { raised.push_back(value); };
    // Negated so that the two callbacks can be told apart in one list: 0.05 followed by -0.05 also
    // proves their order.
    mgr.onAdRevenueEvent += [&](double value) { raised.push_back(-value); };
    mgr.OnAdRevenue(0.05, "USD", AdPlatform::Max, "max_AppLovin", "exact", "Interstitial", "u");
    // Analytics and attribution are recorded during the call itself, but the handlers wait for the
    // next frame.
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Events("ad_impression_revenue").size(), 1u);
    EXPECT_THAT(AttributionSources(), ElementsAre("applovin_max_sdk"));
    Frame();
    EXPECT_THAT(raised, ElementsAre(0.05, -0.05));
    EXPECT_DOUBLE_EQ(mgr.ltv(), 0.15);

    const std::string saved = Engine::PlayerPrefs::GetString(AdsMgr::m_LifeTimeValueKey);
    // Compared with the computed sum, not with 0.15, because 0.1 + 0.05 is not exactly that in
    // floating point and the saved text may show the difference.
    EXPECT_EQ(saved, Lumo::CustomExtensions::DoubleToStr(0.1 + 0.05));
    Engine::PlayerPrefs::Save(); // as the player does when it quits
    Restart();
    Serve({});
    // The restored value comes from the saved text, so the expectation parses that text instead of
    // repeating the sum.
    EXPECT_EQ(AdsMgr::S()->ltv(), Lumo::CustomExtensions::StrToDouble(saved));
}

} // namespace
