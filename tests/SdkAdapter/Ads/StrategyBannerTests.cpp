// The strategy path's banner unit over the simulated network: a load and its impression, a failure, and the
// 15-second time-out that drops a late answer.
#include "AdsFixture.h"
#include "SdkAdapter/Ads/StrategyAdMobAdapter/StrategyAdmobBanner.h"

namespace
{

class StrategyBannerTest : public AdsTest
{
};

TEST_F(StrategyBannerTest, ALoadedBannerReportsItsImpressionWhenShown)
{
    // The last argument is the tier's index: it gives the name V2 and comes back as the "retry"
    // value of the load event.
    auto banner = StrategyAdmobBanner::Create("banner-1", AdStrategy::Vesk, 2);
    EXPECT_EQ(banner->adConfig().GetAdName(), "V2");
    int loaded = 0;
    int showed = 0;
    banner->OnAdLoaded += [&](StrategyAdmobBanner*) { ++loaded; };
    banner->OnAdShowed += [&](StrategyAdmobBanner*) { ++showed; };
    banner->LoadBanner();
    ASSERT_TRUE(WaitFor([&] { return loaded == 1; }));
    EXPECT_TRUE(banner->loaded());
    EXPECT_EQ(showed, 0); // hidden until shown
    banner->ShowBanner();
    ASSERT_TRUE(WaitFor([&] { return showed == 1; }));
    // The value 2 is that index, not a number of attempts, since this is the first load.
    EXPECT_EQ(Param(Events("v_ad_load_start").at(0), "retry"), 2);
    EXPECT_EQ(Param(Events("v_ad_show").at(0), "ad_type"), "Banner");
    EXPECT_EQ(banner->GetMediation(), "com.google.ads.mediation.admob.AdMobAdapter");
    // Releasing the banner destroys its view, so nothing stays alive in the network.
    banner.reset();
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(StrategyBannerTest, AFailedOrTimedOutLoadDestroysTheViewAndALateAnswerIsDropped)
{
    // The first load is refused at once; the second is answered after 100 ms of real time, by
    // which time the stepped clock has passed the time-out.
    WriteAds(R"({"units": {"b": {"latencyMs": 1, "lateMs": 100, "outcomes": ["nofill", "late"]}}})");
    auto banner = StrategyAdmobBanner::Create("b", AdStrategy::Vesk, 0);
    int loaded = 0;
    int failed = 0;
    banner->OnAdLoaded += [&](StrategyAdmobBanner*) { ++loaded; };
    banner->OnAdLoadFailed += [&](StrategyAdmobBanner*) { ++failed; };
    banner->LoadBanner();
    ASSERT_TRUE(WaitFor([&] { return failed == 1; }));
    // With no loaded ad to ask, the mediation name falls back to "default".
    EXPECT_EQ(banner->GetMediation(), "default");
    EXPECT_EQ(Param(Events("v_ad_load_failed").at(0), "ad_error_code"), 3);
    banner->LoadBanner();
    // Half a second past the 15 s limit. The same banner object is used again after its failure,
    // so the time-out belongs to the second load.
    Step(15.5f);
    EXPECT_TRUE(banner->timedOut());
    EXPECT_EQ(Events("v_ad_load_timeout").size(), 1u);
    // 150 ms lets the 100 ms answer arrive. It must neither raise OnAdLoaded nor leave a view
    // alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Settle();
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(banner->loaded());
    EXPECT_EQ(Sdk::Ads::SimulatedNetwork::LiveAdObjects(), 0);
}

} // namespace
