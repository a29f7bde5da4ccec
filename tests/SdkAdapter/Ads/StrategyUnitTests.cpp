// The AdMob strategy units over the simulated network, driven through the normal adapter: load time-out and late
// answers, error texts, the ready window, revenue values, the normal unit's own retries and the rewarded unit's
// reward, close and show failure.
#include "AdsFixture.h"
#include "Sdk/Ads/AdOverlay.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobAdapter.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"
#include "SdkAdapter/Ads/VeskAdEvent.h"

#include <gmock/gmock.h>

namespace
{

// Helpers for tests that work on one adapter directly, without the manager or the strategy that
// would choose what to load.
class StrategyUnitTest : public AdsTest
{
protected:
    std::shared_ptr<StrategyAdmobAdapter> Adapter(std::vector<std::shared_ptr<AdConfig>> configs,
                                                  AdLoadStrategy load = AdLoadStrategy::Slow)
    {
        auto adapter = std::make_shared<StrategyAdmobAdapter>(
            std::move(configs), AdStrategyInfo(AdStrategy::Vesk, AdTestStrategy::Normal, load), false, false);
        // Must run before the adapter is returned, because Unit looks the ads up through GetAds
        // and expects them to exist.
        adapter->InitAds();
        return adapter;
    }

    // Fetches a unit by its position among all units of the placement, which follows from the
    // type: "reward" or "inter". The cast is unchecked, so pass full-screen types; a position that
    // does not exist makes at() throw.
    static std::shared_ptr<StrategyAdmobFullScreenAd> Unit(StrategyAdmobAdapter& adapter, AdType type, int index = 0)
    {
        return std::static_pointer_cast<StrategyAdmobFullScreenAd>(
            adapter.GetAds(type, type == AdType::Reward ? "reward" : "inter", "").at(static_cast<std::size_t>(index)));
    }

    // Counts load lines of interstitial units; rewarded ones are logged under another type name
    // and are not found.
    static int Loads(const Engine::Debug::Capture& capture, const std::string& unit)
    {
        return CountLines(capture, "[AdsMgr]:load ad :Admob Interstitial " + unit);
    }
};

TEST_F(StrategyUnitTest, ALateAnswerAfterTheTimeOutIsIgnoredAndItsAdDestroyed)
{
    // The answer comes after 150 ms of real time, while the 30 s time-out runs on the stepped
    // clock and so ends first.
    WriteAds(R"({"units": {"late": {"outcomes": ["late"], "lateMs": 150}}})");
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Vesk, 0, "late")});
    auto unit = Unit(*adapter, AdType::Interstitial);
    adapter->PreLoadAds(AdType::Interstitial);
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateLoading);
    // 29.9 s is still loading; 0.2 s more makes 30.1 s and passes the limit.
    Step(29.9f);
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateLoading);
    EXPECT_TRUE(Events("v_ad_load_timeout").empty());
    Step(0.2f);
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateLoadTimeOut);
    ASSERT_EQ(Events("v_ad_load_timeout").size(), 1u);
    EXPECT_EQ(Param(Events("v_ad_load_timeout")[0], "ad_index"), "V_0");
    // 200 ms is enough for the 150 ms answer. The unit must keep its timed-out state and hold no
    // ad, or a load already reported as failed would turn into a success.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Settle();
    EXPECT_FALSE(unit->holdsAd());
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateLoadTimeOut);
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 0);
    EXPECT_TRUE(Events("v_ad_load_succeed").empty());
}

TEST_F(StrategyUnitTest, LoadErrorsReportTheirMessageCutToNinetyNineCharactersPastOneHundred)
{
    // One text lies beyond the limit and one exactly on it: 150 characters are cut to 99, while
    // 100 pass unchanged.
    const std::string longText(150, 'x');
    const std::string exact(100, 'y');
    WriteAds(R"({"units": {"long": {"latencyMs": 1, "outcomes": ["error"], "errorMessage": ")" + longText + R"("},
                           "exact": {"latencyMs": 1, "outcomes": ["error"], "errorMessage": ")" +
             exact + R"("}}})");
    Engine::Debug::Capture capture;
    // PreLoadAds on this adapter loads both units, so a single call yields both failures.
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Vesk, 0, "long"),
                            Config(AdType::Interstitial, AdStrategy::Vesk, 1, "exact")});
    adapter->PreLoadAds(AdType::Interstitial);
    ASSERT_TRUE(WaitFor([&] { return Events("v_ad_load_failed").size() == 2; }));
    // Keyed by unit id, because the two failures may arrive in either order.
    std::map<std::string, std::string> messages;
    for (const auto& event : Events("v_ad_load_failed"))
    {
        messages[Param(event, "ad_id")] = Param(event, "ad_error_message");
        EXPECT_EQ(Param(event, "ad_error_code"), 0);
        EXPECT_EQ(Param(event, "retry"), 0); // the unit's own count: no adapter set an index
    }
    EXPECT_EQ(messages["long"], std::string(99, 'x'));
    EXPECT_EQ(messages["exact"], exact);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "ad load failed " + exact + " :Admob Interstitial exact"));
    EXPECT_EQ(Unit(*adapter, AdType::Interstitial)->GetAdState(), VeskAdEvent::AdStateLoadFailed);
}

TEST_F(StrategyUnitTest, ALoadedAdIsReadyForLessThan3000SecondsOfGameTime)
{
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Vesk, 0, "fresh")});
    auto unit = Unit(*adapter, AdType::Interstitial);
    adapter->PreLoadAds(AdType::Interstitial);
    // The ad's age counts from this load, so it has to be complete before the clock is stepped.
    ASSERT_TRUE(WaitFor([&] { return unit->holdsAd(); }));
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateReady);
    // 2999.95 s is inside the window; 0.1 s more makes 3000.05 s and ends it.
    Step(3000.0f - 0.05f);
    EXPECT_TRUE(unit->IsReady(false));
    Step(0.1f);
    EXPECT_FALSE(unit->IsReady(false));
    // An ad that grew too old has a state of its own, different from AdStateLoadTimeOut, which
    // means that no answer came.
    EXPECT_EQ(unit->GetAdState(), VeskAdEvent::AdStateTimeOut);
    ASSERT_EQ(Events("v_ad_load_succeed").size(), 1u);
    EXPECT_EQ(Param(Events("v_ad_load_start")[0], "retry"), 0);
}

TEST_F(StrategyUnitTest, PaidImpressionsReportSinglePrecisionRevenueAndTheMediationClass)
{
    // The short show time applies to both units; they differ in the amount they pay.
    WriteAds(R"({"default": {"latencyMs": 1, "showSeconds": 0.1},
                 "units": {"small": {"ecpmMicros": 12345}, "big": {"ecpmMicros": 1500000}}})");
    Engine::Debug::Capture capture;
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Vesk, 0, "small"),
                            Config(AdType::Interstitial, AdStrategy::Vesk, 1, "big")});
    std::vector<std::pair<double, std::string>> paid;
    adapter->OnStrategyAdRevenue += [&](double value, std::string currency, AdPlatform platform, std::string mediation,
                                        std::string precision, std::string format, std::string unit, AdType type)
    {
        // Checks what both payments have in common and keeps the value and the unit for the
        // comparisons further down.
        EXPECT_EQ(currency, "USD");
        EXPECT_EQ(platform, AdPlatform::Admob);
        EXPECT_EQ(mediation, "admob_com.google.ads.mediation.admob.AdMobAdapter");
        EXPECT_EQ(precision, "Estimated");
        EXPECT_EQ(format, "Interstitial");
        EXPECT_EQ(type, AdType::Interstitial);
        paid.emplace_back(value, unit);
    };
    adapter->PreLoadAds(AdType::Interstitial);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            return adapter->IsReady(AdType::Interstitial, "inter", "V0", false) &&
                   adapter->IsReady(AdType::Interstitial, "inter", "V1", false);
        }));
    for (const char* tier : {"V0", "V1"})
    {
        ASSERT_TRUE(adapter->ShowAds(AdType::Interstitial, "inter", tier));
        // The first overlay must be gone before the second show starts, since the two shows would
        // otherwise overlap.
        ASSERT_TRUE(WaitFor([&] { return Sdk::Ads::AdOverlay::Current() == nullptr; }));
    }
    ASSERT_TRUE(WaitFor([&] { return paid.size() == 2 && Events("v_ad_close").size() == 2; }));
    EXPECT_EQ(paid[0].second, "small");
    EXPECT_EQ(paid[0].first, static_cast<double>(12345.0f / 1000000.0f));
    // Single precision is visible in the digits: 12345 / 1000000 widens to 0.01234500017…, not to
    // 0.012345.
    EXPECT_NEAR(paid[0].first, 0.01234500017017126, 1e-17);
    // 1.5 has an exact binary form, so it survives the single-precision division unchanged.
    EXPECT_EQ(paid[1].first, 1.5);
    // The log line prints the raw micros and the currency, before any division.
    EXPECT_EQ(CountLines(capture, "[AdsMgr]:Admob Interstitial imp:12345,USD"), 1);
    EXPECT_EQ(Events("v_ad_show").size(), 2u);
    EXPECT_EQ(Events("v_ad_close").size(), 2u);
}

// Under slow loading a normal unit has two retries, after 10 s and after 30 s. Once they are used
// up, time alone starts nothing, and the next readiness query begins again from zero.
TEST_F(StrategyUnitTest, ASlowNormalUnitRetriesAfter10And30SecondsThenWaitsForAReadinessQuery)
{
    WriteAds(R"({"default": {"latencyMs": 1, "fillRate": 0}})");
    Engine::Debug::Capture capture;
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Normal, 5, "n5")});
    auto unit = Unit(*adapter, AdType::Interstitial);
    auto failedLoads = [&] { return static_cast<int>(Events("v_ad_load_failed").size()); };
    adapter->PreLoadAds(AdType::Interstitial);
    ASSERT_TRUE(WaitFor([&] { return failedLoads() == 1; }));
    // 9.8 s brings no retry and 10.1 s does. The second wait is checked the same way below, at
    // 29.5 s and 30.1 s.
    Step(9.8f);
    EXPECT_EQ(Loads(capture, "n5"), 1);
    Step(0.3f);
    EXPECT_EQ(Loads(capture, "n5"), 2);
    ASSERT_TRUE(WaitFor([&] { return failedLoads() == 2; }));
    unit->IsReady(false); // the last retry's wait is pending: no second load
    Step(29.5f);
    EXPECT_EQ(Loads(capture, "n5"), 2);
    Step(0.6f);
    EXPECT_EQ(Loads(capture, "n5"), 3);
    ASSERT_TRUE(WaitFor([&] { return failedLoads() == 3; }));
    // Far longer than either wait, so a third retry would have shown itself.
    Step(500.0f);
    EXPECT_EQ(Loads(capture, "n5"), 3);
    EXPECT_FALSE(unit->IsReady(false)); // retries used up: a fresh load with the count reset
    EXPECT_EQ(Loads(capture, "n5"), 4);
    EXPECT_EQ(unit->tryReloadCount(), 0);
    EXPECT_EQ(CountLines(capture, "[AdsMgr]:try reload count max Admob Interstitial :reload count=2 "), 2);
}

// A retry is waiting when another load fills the unit. When its time comes it must find the ad and
// step back, or it would replace an ad that is ready.
TEST_F(StrategyUnitTest, APendingRetryLeavesAnAdThatLoadedMeanwhile)
{
    // The first load fails and sets the retry going; the second, started by hand, fills.
    WriteAds(R"({"units": {"n5": {"latencyMs": 1, "outcomes": ["nofill", "fill"]}}})");
    Engine::Debug::Capture capture;
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Normal, 5, "n5")});
    auto unit = Unit(*adapter, AdType::Interstitial);
    adapter->PreLoadAds(AdType::Interstitial);
    ASSERT_TRUE(WaitFor([&] { return unit->retring(); }));
    unit->LoadAd(); // as a close would
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    // Passes the 10 s wait, so the retry has had its turn: it is no longer pending and has loaded
    // nothing.
    Step(10.5f);
    EXPECT_FALSE(unit->retring());
    EXPECT_TRUE(unit->IsReady(false));
    EXPECT_EQ(Loads(capture, "n5"), 2);
    // A single object shows that the ready ad was neither replaced nor doubled.
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 1);
}

TEST_F(StrategyUnitTest, TheChecksStartAt210And225SecondsAndReloadANormalAdThatExpired)
{
    Engine::Debug::Capture capture;
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Normal, 5, "n5"),
                            Config(AdType::Reward, AdStrategy::Normal, 5, "r5")});
    auto inter = Unit(*adapter, AdType::Interstitial);
    auto reward = Unit(*adapter, AdType::Reward);
    adapter->PreLoadAds(AdType::All);
    ASSERT_TRUE(WaitFor([&] { return inter->IsReady(false) && reward->IsReady(false); }));
    adapter->CheckAdState();
    // The two types log differently: the interstitial line ends with the strategy, the rewarded
    // line with a space after the result.
    const std::string interLine = "[AdsMgr]:ad : Admob Interstitial n5 ready : True, strategy = Normal";
    const std::string rewardLine = "[AdsMgr]:ad : Admob Reward r5 ready : True ";
    Step(30.1f); // the checks start 30 s and 45 s from now and tick one period (180 s) later
    // The time is taken in parts so that the 30 s and the 45 s start have both passed before the
    // period is stepped. 30.1 + 15 + 164.8 = 209.9 s, just short of the first tick at 210 s.
    Step(15.0f);
    Step(164.8f);
    EXPECT_EQ(CountLines(capture, interLine), 0);
    Step(0.3f); // 210.2 s
    EXPECT_EQ(CountLines(capture, interLine), 1);
    EXPECT_EQ(CountLines(capture, rewardLine), 0);
    Step(15.0f); // 225.2 s
    EXPECT_EQ(CountLines(capture, rewardLine), 1);
    Step(180.0f);
    EXPECT_EQ(CountLines(capture, interLine), 2);
    // Two checks found the ad ready, and neither of them loaded again.
    EXPECT_EQ(Loads(capture, "n5"), 1);

    Step(3000.0f); // the tick of this frame finds the ad expired and reloads it
    EXPECT_EQ(Loads(capture, "n5"), 2);
    ASSERT_TRUE(WaitFor([&] { return inter->IsReady(false); }));
    // One ad for each of the two units, so the expired interstitial was destroyed when its
    // replacement came.
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 2);
}

// Three rounds on one unit: closed early, watched to the end, and failed to show. The counters run
// through all of them, so each round is judged by what it adds.
TEST_F(StrategyUnitTest, ARewardedAdRewardsOnlyWhenWatchedAndAFailedShowCountsAsAFailedLoad)
{
    // The outcomes are used one per load, so the order of the LoadAd calls decides which round
    // gets which.
    WriteAds(R"({"default": {"latencyMs": 1, "showSeconds": 0.1},
                 "units": {"r0": {"outcomes": ["fill", "fill", "showfail", "nofill"]}}})");
    auto adapter = Adapter({Config(AdType::Reward, AdStrategy::Vesk, 0, "r0")});
    auto unit = Unit(*adapter, AdType::Reward);
    int rewards = 0;
    int failures = 0;
    int showFailures = 0;
    adapter->OnStrategyAdReward += [&](BaseAd*, bool reward) { rewards += reward ? 1 : 0; };
    adapter->OnStrategyAdLoadFailed += [&](BaseAd*) { ++failures; };
    adapter->OnStrategyAdShowFailed += [&](BaseAd*) { ++showFailures; };

    unit->LoadAd();
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    ASSERT_TRUE(adapter->ShowAds(AdType::Reward, "reward", ""));
    // Well before the 0.1 s show has ended, so no reward is earned. The strategy path raises the
    // close event and does not report a reward.
    Sdk::Ads::AdOverlay::Current()->Close(); // closed before the end
    ASSERT_TRUE(WaitFor([&] { return Events("v_ad_close").size() == 1; }));
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(Events("v_ad_rewarded").empty());

    unit->LoadAd();
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    ASSERT_TRUE(adapter->ShowAds(AdType::Reward, "reward", ""));
    ASSERT_TRUE(WaitFor([&] { return Events("v_ad_close").size() == 2; }));
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(Events("v_ad_rewarded").size(), 1u);

    // This load succeeds; the outcome "showfail" takes effect when the ad is shown.
    unit->LoadAd();
    ASSERT_TRUE(WaitFor([&] { return unit->IsReady(false); }));
    ASSERT_TRUE(adapter->ShowAds(AdType::Reward, "reward", ""));
    ASSERT_TRUE(WaitFor([&] { return !Events("ad_show_failed").empty(); }));
    const auto failed = Events("ad_show_failed")[0];
    EXPECT_EQ(Param(failed, "platform"), "admob");
    EXPECT_EQ(Param(failed, "type"), "reward");
    EXPECT_EQ(Param(failed, "msg"), "Simulated show failure.");
    // One failed show raises both the load-failed and the show-failed event, so a listener to both
    // hears of the same ad twice.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(showFailures, 1);
    EXPECT_EQ(rewards, 1);
    // Drops whatever the unit still holds after the failed show, so the count below must be zero.
    unit->DestroyAd();
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(StrategyUnitTest, UnitListsByPlacementAndTier)
{
    auto adapter = Adapter({Config(AdType::Interstitial, AdStrategy::Vesk, 0, "a"),
                            Config(AdType::Interstitial, AdStrategy::Vesk, 1, "b"),
                            Config(AdType::Interstitial, AdStrategy::Vesk, 2, "c"),
                            Config(AdType::Banner, AdStrategy::Vesk, 0, "banner", "banner")});
    // A tier name narrows the list to one unit, while an empty tier returns all of the placement.
    const AdList v1 = adapter->GetAds(AdType::Interstitial, "inter", "V1");
    ASSERT_EQ(v1.size(), 1u);
    EXPECT_EQ(v1[0]->adConfig()->adUnit, "b");
    EXPECT_EQ(adapter->GetAds(AdType::Interstitial, "inter", "").size(), 3u);
    EXPECT_TRUE(adapter->GetAds(AdType::Interstitial, "elsewhere", "").empty());
    // The banner is part of the configuration, but this adapter lists no unit for it, so its state
    // reads "NoAds" and not an empty string.
    EXPECT_TRUE(adapter->GetAds(AdType::Banner, "banner", "").empty());
    EXPECT_EQ(adapter->GetAdState(AdType::Banner, "banner"), "NoAds");
    // None of the three has been loaded, so every entry ends in 7.
    EXPECT_EQ(adapter->GetAdState(AdType::Interstitial, "inter"), "V_0_a_7,V_1_b_7,V_2_c_7,");

    WriteAds(R"({"units": {"a": {"outcomes": ["nofill"]}}})");
    Engine::Debug::Capture capture;
    // Loads the middle unit alone, so the query below meets one that is not ready, one that is,
    // and one it need not reach.
    adapter->GetAds(AdType::Interstitial, "inter", "V1")[0]->LoadAd();
    ASSERT_TRUE(WaitFor([&] { return adapter->GetAds(AdType::Interstitial, "inter", "V1")[0]->IsReady(false); }));
    EXPECT_TRUE(adapter->IsReady(AdType::Interstitial, "inter", "", true));
    // Two spellings of the line for "a" are allowed, with the placement and without it, but
    // together they may appear once.
    EXPECT_EQ(CountLines(capture, "[AdsMgr]:ad : Admob Interstitial a inter ready : False, strategy = Vesk") +
                  CountLines(capture, "[AdsMgr]:ad : Admob Interstitial a ready : False, strategy = Vesk"),
              1);
    // The search goes in order and stops at the first ready unit, "b", so "c" is never asked and
    // logs nothing.
    EXPECT_EQ(CountLines(capture, "[AdsMgr]:ad : Admob Interstitial c ready : False, strategy = Vesk"), 0);
}

} // namespace
