// The configuration-driven path's AdMob and MAX units over the simulated networks: retries and the re-arm by
// readiness queries, the load time-out, rewarded completions, show failures, the ready window, revenue values and
// the MAX SDK's start settings.
#include "ConfigAdsFixture.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Ads/MaxSdk.h"
#include "SdkAdapter/Ads/AdMobAdapter/AdmobInterstitial.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxBanner.h"
#include "SdkAdapter/Ads/MaxAdapter/MaxInterstitial.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;

// The "load ad" line of a unit: the AdMob units log through the ad log, the MAX units through the manager's.
std::string LoadLine(const std::string& platform, const std::string& type, const std::string& unit)
{
    // The prefix turns on an exact match with "Max"; any other text gets the ad log's prefix.
    // ("Admob", "Interstitial", "a1") gives "[AdsMgr]:load ad :Admob Interstitial a1". Tests pass
    // the result to CountLines to count how many loads a unit has started.
    return std::string(platform == "Max" ? "[AdsMgrLog]:" : "[AdsMgr]:") + "load ad :" + platform + " " + type + " " +
           unit;
}

// Builds one interstitial unit without Serve or the manager's configuration, so a test drives
// LoadAd and IsReady itself. Any platform text other than "Max" produces the AdMob unit. The
// caller receives the shared pointer and ends the unit's life by releasing it.
std::shared_ptr<BaseAd> MakeUnit(const std::string& platform, const std::string& unit)
{
    // The scene is fixed to "inter" and the last argument to 0, so units made here differ just in
    // platform and unit id.
    auto config = std::make_shared<AdConfig>(platform == "Max" ? AdPlatform::Max : AdPlatform::Admob,
                                             AdType::Interstitial, AdStrategy::Normal, "inter", unit, 0);
    std::shared_ptr<BaseAd> ad;
    if (platform == "Max")
        ad = std::make_shared<MaxInterstitial>(config);
    else
        ad = std::make_shared<AdmobInterstitial>(config);
    // Init gets the same config object as the constructor and runs before the unit is handed out,
    // so callers can go straight to LoadAd.
    ad->Init(config);
    return ad;
}

// The first load plus three retries make a series of four failures. The unit then stays idle until
// the manager's periodic check asks for readiness, which opens a second series.
TEST_F(ConfigAdsTest, AdmobLoadsFailFourTimesThenWaitForTheCheckToStartANewSeries)
{
    // A fill rate of 0 makes every answer for "a1" a failure, so the series runs to its end.
    WriteAds(R"({"units": {"a1": {"latencyMs": 1, "fillRate": 0}}})");
    Engine::Debug::Capture capture;
    Serve({Platform("Admob", {Unit("Admob", "Interstitial", "a1")})});
    ASSERT_TRUE(WaitFor([] { return Events("ad_load_failed").size() == 4; }));
    // One more second and a settle give a fifth load the chance to appear; the counts below must
    // still be 4.
    Step(1.0f);
    Settle();
    EXPECT_EQ(Events("ad_load_failed").size(), 4u);
    EXPECT_EQ(CountLines(capture, LoadLine("Admob", "Interstitial", "a1")), 4);
    EXPECT_TRUE(Events("ad_reload_failed_max").empty());

    // A whole check period passes, so the manager queries its units. That query reports the
    // exhausted series once and starts the next one.
    Step(AdsMgr::kCheckSeconds);
    const auto rearmed = Events("ad_reload_failed_max");
    ASSERT_EQ(rearmed.size(), 1u);
    EXPECT_EQ(Param(rearmed[0], "format"), "Interstitial");
    EXPECT_EQ(Param(rearmed[0], "adNetwork"), "Admob");
    EXPECT_EQ(Param(rearmed[0], "adUnit"), "a1");
    // The new series is as long as the first: 4 + 4 = 8 failures in total.
    EXPECT_TRUE(WaitFor([] { return Events("ad_load_failed").size() == 8; }));
}

TEST_F(ConfigAdsTest, AnExpiredAdmobAdIsNotReadyAndNotReloadedByReadinessQueries)
{
    Engine::Debug::Capture capture;
    auto unit = MakeUnit("Admob", "old");
    unit->LoadAd();
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    // Stepping the whole window after the load puts the ad's age at or past its limit, so the next
    // query finds it expired although it was never shown.
    Step(AdmobFullScreenAd::kReadySeconds);
    EXPECT_FALSE(unit->IsReady(true));
    EXPECT_TRUE(capture.Contains("[AdsMgr]:ad : Admob Interstitial old ready : False"));
    Settle();
    // The single line is the explicit LoadAd above. An expired ad is a different case from a
    // used-up retry series: asking about it starts no load.
    EXPECT_EQ(CountLines(capture, LoadLine("Admob", "Interstitial", "old")), 1);
}

// The waits double from 2 s: 2, 4, 8, then 16. A readiness query during the last wait drops that
// retry, resets the count and loads at once, after which the waits begin at 2 s again.
TEST_F(ConfigAdsTest, MaxRetriesWaitLongerEachTimeAndTheReArmCancelsTheWaitingRetryAtOnce)
{
    // Outcomes are used in order, one per load: four failures for the first load and its three
    // retries, a fifth for the re-armed load, then a fill for its retry.
    WriteAds(R"({"units": {"m1": {"latencyMs": 1,
                 "outcomes": ["nofill", "nofill", "nofill", "nofill", "nofill", "fill"]}}})");
    Engine::Debug::Capture capture;
    auto unit = MakeUnit("Max", "m1");
    auto loads = [&] { return CountLines(capture, LoadLine("Max", "Interstitial", "m1")); };
    // Waits for an exact running total, not for new failures since the last call, so the arguments
    // must grow through the test: 1, then 2 to 4, then 5.
    auto failed = [](std::size_t n) { return WaitFor([n] { return Events("ad_load_failed").size() == n; }); };
    unit->LoadAd();
    ASSERT_TRUE(failed(1));
    // Each wait is probed from both sides. For 2 s, 1.5 s must bring no load and 2.1 s exactly
    // one.
    for (float wait : {2.0f, 4.0f, 8.0f})
    {
        SCOPED_TRACE(wait);
        const int before = loads();
        Step(wait - 0.5f);
        EXPECT_EQ(loads(), before);
        Step(0.6f);
        EXPECT_EQ(loads(), before + 1);
        // The next wait is counted from this failure, so it has to arrive before the next round
        // steps the clock. With before = 1 the loop waits for failure 2, and so on up to 4.
        ASSERT_TRUE(failed(static_cast<std::size_t>(before + 1)));
    }
    // the fourth retry waits 16 s; a readiness query now re-arms the unit
    ASSERT_TRUE(unit->retring());
    // This query has side effects: it answers false, cancels the pending retry and issues load
    // number 5 before it returns, which is why the checks below need no step.
    EXPECT_FALSE(unit->IsReady(true));
    EXPECT_FALSE(unit->retring());
    EXPECT_EQ(unit->tryReloadCount(), 0);
    EXPECT_EQ(loads(), 5);
    ASSERT_EQ(Events("ad_reload_failed_max").size(), 1u);
    EXPECT_EQ(Param(Events("ad_reload_failed_max")[0], "adNetwork"), "Max");
    // the re-armed load fails too and is retried 2 s later, which fills
    ASSERT_TRUE(failed(5));
    // With the count back at 0 the delay is the first one, 2 s, and not a continuation of the
    // doubling.
    Step(2.1f);
    EXPECT_EQ(loads(), 6);
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    // Together with the 2.1 s above this passes the point where the cancelled 16 s wait would have
    // ended, so a retry left alive would show up as a seventh load.
    Step(20.0f);
    Settle();
    EXPECT_EQ(loads(), 6); // the cancelled 16-second retry loaded nothing
    EXPECT_TRUE(unit->IsReady(false));
}

// The unit is released while its request is open. The answer must not touch the dead unit, and the
// ad it carries must be destroyed because nobody is left to own it.
TEST_F(ConfigAdsTest, AnAdmobAnswerForAUnitThatIsGoneHasItsAdDestroyed)
{
    // 50 ms of latency leaves time to release the unit before the answer comes.
    WriteAds(R"({"units": {"a1": {"latencyMs": 50}}})");
    auto unit = MakeUnit("Admob", "a1");
    unit->LoadAd();
    unit.reset();
    // Latency runs in real time, so a real sleep of twice its length is needed; Settle then lets
    // the queued answer be handled.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Settle();
    EXPECT_TRUE(Events("ad_load_success").empty());
    // Zero live objects separates a destroyed ad from one that was merely ignored, which the
    // missing success event alone would not show.
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 0);
}

// The parameter is the platform name, passed on to MakeUnit, Platform and LoadLine, so one test
// body covers both networks.
class ConfigUnitNetworkTest : public ConfigAdsTest, public ::testing::WithParamInterface<std::string>
{
};

// The time-out is checked just before and just after its limit, then the retry, then the late
// answer to the first load. Both platforms must end with one ready ad and a single reported
// failure.
TEST_P(ConfigUnitNetworkTest, ALoadWithoutAnAnswerFailsAfterTheLoadTimeOutAndIsRetried)
{
    const std::string platform = GetParam();
    // The late answer needs 300 ms of real time while the time-out follows the stepped clock, so
    // stepping reaches the time-out first.
    WriteAds(R"({"units": {"slow": {"latencyMs": 1, "outcomes": ["late"], "lateMs": 300}}})");
    Engine::Debug::Capture capture;
    auto unit = MakeUnit(platform, "slow");
    unit->LoadAd();
    // Half a second short of the limit nothing has failed; the next step of 1 s lands half a
    // second beyond it.
    Step(BaseAd::kLoadTimeOutSeconds - 0.5f);
    EXPECT_TRUE(Events("ad_load_failed").empty());
    Step(1.0f);
    ASSERT_EQ(Events("ad_load_failed").size(), 1u);
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Error, "ad load failed load time out :" + platform + " Interstitial slow"));
    // 2.1 s covers the first retry delay, 2 s for a MAX unit, so the second load line must be
    // there.
    Step(2.1f);
    EXPECT_EQ(CountLines(capture, LoadLine(platform, "Interstitial", "slow")), 2);
    // AdMob: the retry fills and the late answer is destroyed; MAX: the SDK ignores the retry while its load is
    // pending and the late answer is the ad
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    // 350 ms is longer than the 300 ms delay, so the first load's answer has arrived by now on
    // either platform.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Settle();
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 1);
    // Another full time-out passes. The failure count must stay at 1, which shows that neither
    // load left a running timer that could fail the ready ad.
    Step(BaseAd::kLoadTimeOutSeconds + 1.0f);
    EXPECT_EQ(Events("ad_load_failed").size(), 1u);
    EXPECT_TRUE(unit->IsReady(false));
}

// Closing early must still answer the caller. A callback that never came would leave the request
// open, and one that came twice would complete it again.
TEST_P(ConfigUnitNetworkTest, ARewardedAdClosedBeforeItsRewardCompletesTheRequestWithFalse)
{
    const std::string platform = GetParam();
    Serve({Platform(platform, {Unit(platform, "Reward", "r")})});
    AdsMgr& mgr = *AdsMgr::S();
    ASSERT_TRUE(WaitFor([&] { return Events("ad_load_success").size() == 1; }));
    std::vector<bool> rewards;
    ASSERT_TRUE(mgr.ShowReward(
        "reward", [&](BaseAd*, bool reward) { rewards.push_back(reward); }, false));
    ASSERT_NE(Sdk::Ads::AdOverlay::Current(), nullptr);
    // Closed right after the show, with no time passed in which the reward could be earned.
    Sdk::Ads::AdOverlay::Current()->Close();
    ASSERT_TRUE(WaitFor([&] { return !rewards.empty(); }));
    // Settling after the first callback gives a second one the chance to appear; the vector would
    // then hold two entries and the match would fail.
    Settle();
    EXPECT_THAT(rewards, ElementsAre(false));
}

// The generator uses the platform name as the test's suffix. Google Test accepts only letters,
// digits and underscores there, which a new value must respect.
INSTANTIATE_TEST_SUITE_P(Networks, ConfigUnitNetworkTest, ::testing::Values("Admob", "Max"),
                         [](const auto& info) { return info.param; });

// A show can be accepted and fail afterwards. The failure is reported as an event, the reward
// callback stays uncalled, and the number of load lines tells whether the unit loaded again.
TEST_F(ConfigAdsTest, AShowFailureIsReportedAndOnlyRewardedUnitsLoadAgain)
{
    struct Case
    {
        const char* platform;
        const char* type;
        const char* failedPlatform;
        const char* failedType;
        // Total load lines for the unit, the first load included: 1 means no reload, 2 means one
        // reload.
        int loads; // after the failure
    };
    // The event carries lower-case names while the configuration uses capitalised ones, so both
    // spellings are listed.
    for (const Case& c : {Case{"Admob", "Interstitial", "admob", "interstitial", 1},
                          Case{"Admob", "Reward", "admob", "reward", 2}, Case{"Max", "Reward", "max", "reward", 2}})
    {
        SCOPED_TRACE(std::string(c.platform) + " " + c.type);
        // Every case needs a new start because the waits below expect exactly one load success and
        // one show failure, and events left from an earlier case would break those counts.
        Restart([this] { WriteAds(R"({"default": {"latencyMs": 1, "outcomes": ["showfail"]}})"); });
        Engine::Debug::Capture capture;
        Serve({Platform(c.platform, {Unit(c.platform, c.type, "u")})});
        AdsMgr& mgr = *AdsMgr::S();
        ASSERT_TRUE(WaitFor([&] { return Events("ad_load_success").size() == 1; }));
        bool completed = false;
        const bool shown = std::string(c.type) == "Reward"
                               ? mgr.ShowReward(
                                     "reward", [&](BaseAd*, bool) { completed = true; }, false)
                               : mgr.ShowInter("inter");
        // The show returns true although the display fails: the result says the request was
        // accepted, and the failure arrives later.
        EXPECT_TRUE(shown);
        ASSERT_TRUE(WaitFor([] { return Events("ad_show_failed").size() == 1; }));
        // Leaves room for a reload, so that a count of 1 for the interstitial means it really did
        // not load and was not just observed too early.
        Step(1.0f);
        Settle();
        const auto failed = Events("ad_show_failed")[0];
        EXPECT_EQ(Param(failed, "platform"), c.failedPlatform);
        EXPECT_EQ(Param(failed, "type"), c.failedType);
        // A failed show does not complete the rewarded request, unlike an early close, which
        // completes it with false.
        EXPECT_FALSE(completed);
        EXPECT_EQ(CountLines(capture, LoadLine(c.platform, c.type, "u")), c.loads);
    }
}

// Checks the value both networks hand to the revenue event. AdMob micros are divided in single
// precision, while MAX revenue is passed through as a double.
TEST_F(ConfigAdsTest, PaidImpressionsBookTheirNetworksValues)
{
    WriteAds(R"({"units": {"a": {"latencyMs": 1, "ecpmMicros": 1234567, "showSeconds": 0.1}}})");
    Serve({Platform("Admob", {Unit("Admob", "Interstitial", "a")})});
    ASSERT_TRUE(WaitFor([] { return AdsMgr::S()->IsAdReady(AdType::Interstitial, "inter"); }));
    ASSERT_TRUE(AdsMgr::S()->ShowInter("inter"));
    ASSERT_TRUE(WaitFor([] { return Events("ad_impression_revenue").size() == 1; }));
    // The comparison is exact: 1234567 / 1000000 is computed as float and then widened. The same
    // division in double gives a slightly different number and would fail here.
    EXPECT_EQ(Param(Events("ad_impression_revenue")[0], "value"),
              static_cast<double>(1234567.0f / 1000000.0f)); // single precision, widened
    EXPECT_EQ(Param(Events("ad_impression_revenue")[0], "precisionType"), "Estimated");

    // MAX: a negative revenue books nothing; another unit's callback is not this unit's
    Engine::Debug::Capture capture;
    // This unit never loads. Its callback is already connected after MakeUnit, so the payments
    // below can be raised by hand.
    auto max = MakeUnit("Max", "m");
    auto pay = [](const std::string& unitId, double revenue)
    {
        Sdk::Ads::MaxAdInfo info;
        info.AdUnitIdentifier = unitId;
        info.NetworkName = "AppLovin";
        info.Revenue = revenue;
        info.RevenuePrecision = "exact";
        // The payment is raised on another thread, as an SDK may do. Joining makes sure it has
        // been delivered before the next one, and the Settle below handles whatever was queued for
        // the main thread.
        std::thread sdk([&] { Sdk::Ads::MaxSdkCallbacks::Interstitial().OnAdRevenuePaidEvent.Invoke(unitId, info); });
        sdk.join();
    };
    // Three payments, one booking: -1.0 is logged as an error, "other" does not match this unit's
    // id, and 0.25 is taken.
    pay("m", -1.0);
    pay("other", 0.5);
    pay("m", 0.25);
    Settle();
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "max revenue error"));
    const auto impressions = Events("ad_impression_revenue");
    // One impression from the AdMob show above plus the one accepted MAX payment.
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(Param(impressions[1], "value"), 0.25);
    // The network name is the callback's own name with "max_" in front.
    EXPECT_EQ(Param(impressions[1], "adNetwork"), "max_AppLovin");
    EXPECT_EQ(Param(impressions[1], "precisionType"), "exact");
    EXPECT_TRUE(capture.Contains("[AdsMgrLog]:Max Interstitial imp:0.25"));
}

// The creative debugger follows the application mode, on for mode 0 and off for mode 1, while the
// parameter that turns off the SDK's retries is the same in both. Retrying is the units' own task,
// and two retry schemes would overlap.
TEST_F(ConfigAdsTest, TheMaxSdkStartsWithoutItsOwnRetriesAndWithTheCreativeDebuggerInDebugBuildsOnly)
{
    for (const auto& [mode, enabled] : {std::pair{0, true}, std::pair{1, false}})
    {
        SCOPED_TRACE(mode);
        // The mode is written inside the restart, so the new application configuration is in place
        // when Serve starts the ads.
        Restart([&]
                { ShipAsset("Config/AppConfig", R"({"appMode": )" + std::to_string(mode) + R"(, "logFlag": 7})"); });
        Engine::Debug::Capture capture;
        // An empty unit list is enough, since the SDK is started for the platform and not for a
        // unit.
        Serve({Platform("Max", {})});
        EXPECT_EQ(Sdk::Ads::MaxSdk::IsCreativeDebuggerEnabled(), enabled);
        EXPECT_EQ(Sdk::Ads::MaxSdk::GetExtraParameter("disable_auto_retry_ad_formats"),
                  "BANNER,LEADER,MREC,INTER,REWARDED");
        EXPECT_TRUE(capture.Contains("[AdsMgrLog]:init ad platform Max app-Max"));
        // Initialisation finishes later than Serve, so its success line is waited for, unlike the
        // settings above, which are already in force.
        EXPECT_TRUE(WaitFor([&] { return capture.Contains("[AdsMgrLog]:max init success"); }));
    }
}

} // namespace

namespace
{

// Loading an AdMob banner through the manager does not yet create the view. The size line marks
// its creation and appears after ShowBanner.
TEST_F(ConfigAdsTest, AnAdmobBannerIsMadeByTheFirstShowAndPaysAsABanner)
{
    Engine::Debug::Capture capture;
    Serve({Platform("Admob", {Unit("Admob", "Banner", "ab", 0, "banner")})});
    AdsMgr& mgr = *AdsMgr::S();
    std::vector<std::string> shown;
    mgr.onAdShow += [&](BaseAd* ad) { shown.push_back(ad->adConfig()->adUnit); };
    Settle();
    // The banner's line has the colon directly after "ad", so LoadLine, which writes "load ad :",
    // cannot be used for it.
    EXPECT_TRUE(capture.Contains("[AdsMgr]:load ad: Admob Banner ab"));
    // The load has been requested and settled, yet no view exists; this check must come before
    // ShowBanner to mean anything.
    EXPECT_FALSE(capture.Contains("[AdsMgr]:banner_size:56"));
    mgr.ShowBanner("banner");
    EXPECT_TRUE(capture.Contains("[AdsMgr]:banner_size:56"));
    ASSERT_TRUE(WaitFor([] { return Events("ad_impression_revenue").size() == 1; }));
    EXPECT_EQ(Param(Events("ad_impression_revenue")[0], "format"), "Banner");
    // One show raises onAdShow once, with this unit's id.
    EXPECT_THAT(shown, ElementsAre("ab"));
    mgr.HideBanner();
    EXPECT_TRUE(capture.Contains("[AdsMgr]:hide ad :m_Config.adType=AdmobBanner,m_Config.adUnit=ab"));
}

// Walks the unit through its order of calls: a show before a load is refused, a repeated load
// changes nothing, and showing and hiding switch visibility and automatic refresh together.
TEST_F(ConfigAdsTest, AMaxBannerIsCreatedOnceAndRefreshesOnlyWhileShown)
{
    auto config = std::make_shared<AdConfig>(AdPlatform::Max, AdType::Banner, AdStrategy::Normal, "banner", "mb", 0);
    auto banner = std::make_shared<MaxBanner>(config);
    banner->Init(config);
    // There is no banner to show yet, so the call returns false and a load must come first.
    EXPECT_FALSE(banner->ShowAd());
    banner->LoadAd();
    // The second call finds the banner already created; a single ad_load_prepare event below
    // proves that it started nothing.
    banner->LoadAd();
    EXPECT_TRUE(Sdk::Ads::MaxSdk::IsBannerCreated("mb"));
    // Banner settings are stored under the unit id, a slash and the parameter's name.
    EXPECT_EQ(Sdk::Ads::MaxSdk::GetExtraParameter("mb/adaptive_banner"), "true");
    EXPECT_EQ(Events("ad_load_prepare").size(), 1u);
    ASSERT_TRUE(WaitFor([] { return Events("ad_load_success").size() == 1; }));
    EXPECT_EQ(Param(Events("ad_load_success")[0], "format"), "Banner");
    EXPECT_TRUE(banner->ShowAd());
    EXPECT_TRUE(Sdk::Ads::MaxSdk::IsBannerShowing("mb"));
    EXPECT_TRUE(Sdk::Ads::MaxSdk::IsBannerAutoRefreshing("mb"));
    // Hiding stops the refresh as well as the display, so a hidden banner does not go on fetching
    // ads.
    banner->HideAd();
    EXPECT_FALSE(Sdk::Ads::MaxSdk::IsBannerShowing("mb"));
    EXPECT_FALSE(Sdk::Ads::MaxSdk::IsBannerAutoRefreshing("mb"));
}

} // namespace
