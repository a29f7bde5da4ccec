// The price-floor waterfall over the simulated network: tier order and retry passes, ready tiers that end a pass,
// cache-next, restarts by close and by the periodic check, and the saved tier of the last interstitial.
#include "AdsFixture.h"
#include "Engine/Core/PlayerPrefs.h"
#include "Sdk/Ads/AdOverlay.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobFullScreenAd.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/VeskStrategyAdmobAdapter.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;

// Tests write the ad settings first, then build the adapter and start loading with PreLoadAds.
// They read the load order back from recorded analytics events, not from the adapter's own queue.
class VeskAdapterTest : public AdsTest
{
protected:
    // Units are named after their tier: i0 to i3 for interstitials, r0 and r1 for rewarded ads. An
    // expected list of units therefore shows directly which tiers were asked and in what order.
    std::shared_ptr<VeskStrategyAdmobAdapter> Adapter(AdLoadStrategy load = AdLoadStrategy::Slow)
    {
        std::vector<std::shared_ptr<AdConfig>> configs;
        for (int tier = 0; tier < 4; ++tier)
            configs.push_back(Config(AdType::Interstitial, AdStrategy::Vesk, tier, "i" + std::to_string(tier)));
        for (int tier = 0; tier < 2; ++tier)
            configs.push_back(Config(AdType::Reward, AdStrategy::Vesk, tier, "r" + std::to_string(tier)));
        auto adapter = std::make_shared<VeskStrategyAdmobAdapter>(
            configs, AdStrategyInfo(AdStrategy::Vesk, AdTestStrategy::Normal, load), false, false, 0);
        adapter->InitAds();
        return adapter;
    }

    // The units asked to load so far, as "<unit>@<retry>", from the load-start events.
    static std::vector<std::string> Requests()
    {
        // Events add up over the whole test, so expectations list all requests since the start,
        // not just the latest pass. "i0@1" means the first tier asked in the first retry pass.
        std::vector<std::string> requests;
        for (const auto& event : Events("v_ad_load_start"))
            requests.push_back(Param(event, "ad_id").get<std::string>() + "@" +
                               std::to_string(Param(event, "retry").get<int>()));
        return requests;
    }

    // at(0) throws when the tier has no ad, which fails the test at once. The cast is unchecked,
    // so use this helper just for ad types whose objects are StrategyAdmobFullScreenAd.
    static std::shared_ptr<StrategyAdmobFullScreenAd> Tier(VeskStrategyAdmobAdapter& adapter, AdType type,
                                                           const std::string& tier)
    {
        return std::static_pointer_cast<StrategyAdmobFullScreenAd>(adapter.GetAds(type, "", tier).at(0));
    }
};

TEST_F(VeskAdapterTest, SlowPassesRunEveryTierThenRetryAfter10And30SecondsAndTheCheckStartsAgain)
{
    // With a fill rate of 0 every request fails, so each pass goes through all four tiers and ends
    // in the retry logic.
    WriteAds(R"({"default": {"latencyMs": 1, "fillRate": 0}})");
    auto adapter = Adapter();
    adapter->PreLoadAds(AdType::Interstitial);
    adapter->CheckAdState();
    const std::vector<std::string> pass{"i0", "i1", "i2", "i3"};
    // The retry count rises when a pass has failed, not when the next one begins: it is already 1
    // here while all requests still carry retry 0.
    ASSERT_TRUE(WaitFor([&] { return Requests().size() == 4 && adapter->interRetryCount() == 1; }));
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "i1@0", "i2@0", "i3@0"));
    // 9 s stays short of the 10 s delay and must add nothing; the next 1.5 s brings the total to
    // 10.5 s and sets off the second pass. The 29 s and 1.5 s steps below bracket the 30 s delay
    // in the same way.
    Step(9.0f);
    EXPECT_EQ(Requests().size(), 4u);
    Step(1.5f);
    ASSERT_TRUE(WaitFor([&] { return adapter->interRetryCount() == 2; }));
    Step(29.0f);
    EXPECT_EQ(Requests().size(), 8u);
    Step(1.5f);
    ASSERT_TRUE(WaitFor([&] { return adapter->interRetryCount() == 3; }));
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "i1@0", "i2@0", "i3@0", "i0@1", "i1@1", "i2@1", "i3@1", "i0@2", "i1@2",
                                        "i2@2", "i3@2"));
    // The steps so far add up to 41 s, and this one takes them to 141 s, still before the check at
    // 180 s. A fourth pass would show up here as a 13th request.
    Step(100.0f);
    EXPECT_EQ(Requests().size(), 12u); // given up
    Step(80.0f);                       // the check at 180 s restarts the queue
    ASSERT_TRUE(WaitFor([&] { return Requests().size() == 16; }));
    // The restarted queue counts from zero again, so the 13th request is "i0@0" and not "i0@3".
    EXPECT_EQ(Requests()[12], "i0@0");
    const auto checks = Events("v_ad_check");
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(Param(checks[0], "ad_type"), "Interstitial");
    // The state text has one entry per tier in tier order, each closed by a comma, the last one
    // included.
    EXPECT_EQ(Param(checks[0], "ad_state"), "V_0_i0_4,V_1_i1_4,V_2_i2_4,V_3_i3_4,");
}

TEST_F(VeskAdapterTest, WithoutSlowFourPassesAre2And4And8SecondsApart)
{
    WriteAds(R"({"default": {"latencyMs": 1, "fillRate": 0}})");
    auto adapter = Adapter(AdLoadStrategy::None);
    adapter->PreLoadAds(AdType::Reward);
    for (int retry = 1; retry <= 3; ++retry)
    {
        ASSERT_TRUE(WaitFor([&] { return adapter->rewardRetryCount() == retry; }));
        // The shift gives 2, 4 and 8 s for retry 1, 2 and 3. Stopping 0.3 s early must leave 2, 4
        // and 6 requests in all, two per finished pass; the 0.5 s step then goes 0.2 s past the
        // delay.
        const float delay = static_cast<float>(1 << retry);
        Step(delay - 0.3f);
        EXPECT_EQ(Requests().size(), static_cast<std::size_t>(2 * retry));
        Step(0.5f);
    }
    ASSERT_TRUE(WaitFor([&] { return adapter->rewardRetryCount() == 4; }));
    // After the fourth failed pass nothing more may be asked. CheckAdState is not called in this
    // test, so no periodic check can restart the queue during the 50 s.
    Step(50.0f);
    EXPECT_THAT(Requests(), ElementsAre("r0@0", "r1@0", "r0@1", "r1@1", "r0@2", "r1@2", "r0@3", "r1@3"));
}

TEST_F(VeskAdapterTest, AReadyFirstTierEndsAnInterstitialStartButARewardedStartReloadsIt)
{
    auto adapter = Adapter();
    adapter->PreLoadAds(AdType::All);
    ASSERT_TRUE(WaitFor([&] { return adapter->isInterLoadFinished() && adapter->isRewardLoadFinished(); }));
    // The first tier of each type fills, so the pass ends there and neither i1 nor r1 is asked.
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "r0@0"));
    adapter->PreLoadAds(AdType::All);
    // A request that must not happen cannot be waited for with a condition, so the world is left
    // to settle before the list is compared.
    Settle();
    // The second start finds i0 ready and ends without a request, while the rewarded queue asks r0
    // again although one is loaded.
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "r0@0", "r0@0"));
    EXPECT_TRUE(adapter->isInterLoadFinished());
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 2); // the replaced rewarded ad was destroyed
}

TEST_F(VeskAdapterTest, CacheNextKeepsOneMoreTierLoadedBelowTheFirstThatLoaded)
{
    // `v2` is the outcome of the extra tier i2. `line` is the log message that marks the end of
    // the cache-next step for that outcome, and the test waits for it.
    struct Case
    {
        const char* v2;
        const char* line;
    };
    for (const Case& c :
         {Case{"fill", "[AdsMgr]:下级加载成功 = V2, 结束"}, Case{"nofill", "[AdsMgr]:OnAdLoadFailed = V2, 结束"}})
    {
        SCOPED_TRACE(c.v2);
        // Each case needs a world of its own: requests left from the first case would otherwise
        // stand in the second case's list.
        ResetWorld();
        WriteAds(std::string(R"({"default": {"latencyMs": 1}, "units": {"i0": {"outcomes": ["nofill"]},
                                 "i2": {"outcomes": [")") +
                 c.v2 + R"("]}}})");
        InitManager();
        MakeFirebaseReady();
        Engine::Debug::Capture capture;
        auto adapter =
            Adapter(AdLoadStrategyExtensions::AddStrategy(AdLoadStrategy::Slow, AdLoadStrategy::CacheNextInter));
        adapter->PreLoadAds(AdType::Interstitial);
        ASSERT_TRUE(WaitFor([&] { return capture.Contains(c.line); }));
        Settle();
        // i0 fails and i1 loads, then i2 is asked as the one tier to keep below it. Filled or not,
        // i2 ends the queue, so i3 is left alone, and i1 (tier V1) stays ready.
        EXPECT_THAT(Requests(), ElementsAre("i0@0", "i1@0", "i2@0"));
        EXPECT_TRUE(Tier(*adapter, AdType::Interstitial, "V1")->IsReady(false));
    }
}

TEST_F(VeskAdapterTest, ClosingAnInterstitialRestartsItsQueueAndSavesItsTier)
{
    // A value left from an earlier run: building the adapter must delete it, or a tier that was
    // not shown in this run would count as the last one.
    Engine::PlayerPrefs::SetString(VeskStrategyAdmobAdapter::KEY_LAST_SHOW_AD, "V9");
    WriteAds(R"({"default": {"latencyMs": 1, "showSeconds": 0.1}, "units": {"i0": {"outcomes": ["nofill"]}}})");
    auto adapter = Adapter();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(VeskStrategyAdmobAdapter::KEY_LAST_SHOW_AD));
    // The test connects the show event to ShowedInter itself. The lambda captures the shared
    // pointer by reference, since a copy held in the adapter's own event would keep the adapter
    // alive for ever.
    adapter->OnStrategyAdShow += [&](BaseAd* ad) { adapter->ShowedInter(ad); };
    adapter->PreLoadAds(AdType::All);
    ASSERT_TRUE(WaitFor([&] { return adapter->isInterLoadFinished() && adapter->isRewardLoadFinished(); }));
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "r0@0", "i1@0"));
    ASSERT_TRUE(adapter->ShowAds(AdType::Interstitial, "inter", ""));
    ASSERT_TRUE(WaitFor([&] { return Events("v_ad_close").size() == 1; }));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(VeskStrategyAdmobAdapter::KEY_LAST_SHOW_AD), "V1");
    ASSERT_TRUE(WaitFor([&] { return adapter->isInterLoadFinished(); }));
    // The close starts the queue again at i0. Its single listed "nofill" is used up, so this time
    // i0 fills and i1 is not asked a second time.
    EXPECT_THAT(Requests(), ElementsAre("i0@0", "r0@0", "i1@0", "i0@0"));
    EXPECT_EQ(adapter->interRetryCount(), 0);
}

TEST_F(VeskAdapterTest, ACheckWhileARetryPassIsPendingOnlyLogs)
{
    WriteAds(R"({"default": {"latencyMs": 1, "fillRate": 0}})");
    Engine::Debug::Capture capture;
    auto adapter = Adapter();
    adapter->PreLoadAds(AdType::Interstitial);
    ASSERT_TRUE(WaitFor([&] { return adapter->interRetryCount() == 1; }));
    // The first pass has failed and its retry is still waiting, so the check must leave the queue
    // alone. Starting it here would run two passes side by side and raise the count above 4.
    adapter->DoCheckInterAdState();
    EXPECT_TRUE(capture.Contains("[AdsMgr]:Vesk 检查插屏广告状态, 加载重试中，跳过"));
    EXPECT_EQ(Requests().size(), 4u);
}

} // namespace
