// The ad facade over the strategy ad manager and the simulated network: the start-up road by installer, country
// and consent group, the interstitial frequency rule, rewarded requests over the price tiers with an interstitial
// in place of a missing rewarded ad, and the undoing of a booked show that fails.
#include "Engine/Core/Time.h"
#include "GameScripts/ABTest/ABTestKey.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "Sdk/Ads/AdOverlay.h"
#include "SdkAdapter/Ads/AdsFixture.h"
#include "SdkAdapter/Ads/AdsMgr.h"
#include "SdkAdapter/Ads/StrategyAdsMgr.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;
using namespace std::chrono_literals;

// With the Play store as installer, the German reply leads to the strategy manager and the Russian
// one to AdsMgr, so the country alone decides between them.
constexpr const char* kGermanReply = R"({"status":"success","countryCode":"DE"})";
constexpr const char* kRussianReply = R"({"status":"success","countryCode":"RU"})";
// These ids must match the shipped strategy configuration: one test expects kV0Inter in the show
// event, and another scripts failures for both units by id.
constexpr const char* kV0Inter = "ca-app-pub-0000000000000000/0000000100";
constexpr const char* kN5Inter = "ca-app-pub-0000000000000000/0000000150";

// Runs the facade against the shipped ad configurations and a wall clock that moves only when a
// test changes m_Now. Simulated loads, delays and countdowns do not follow that clock; tests pass
// them with Step and WaitFor.
class AdsHelperTest : public AdsTest
{
protected:
    void SetUp() override
    {
        AdsTest::SetUp();
        ShipAdConfig();
        // A test that calls ResetWorld afterwards must call UseClock again, as the tests below do.
        UseClock();
    }

    // Both managers' shipped configurations.
    void ShipAdConfig()
    {
        for (const char* name : {"ad_configs_1.json", "ad_configs_max.json"})
        {
            const std::filesystem::path path = m_Package / "Resources/Config" / name;
            std::filesystem::create_directories(path.parent_path());
            // Overwriting lets the copy succeed when the package folder already holds a
            // configuration of that name.
            std::filesystem::copy_file(std::filesystem::path(MAHJONG_SOURCE_DIR) / "Assets/Resources/Config" / name,
                                       path, std::filesystem::copy_options::overwrite_existing);
        }
    }

    void UseClock()
    {
        // The lambda reads m_Now at each call, so a later change to m_Now takes effect at once. It
        // holds this, so the source must not be asked for the time once the fixture is gone.
        Engine::Time::SetNowSource([this] { return m_Now; });
    }

    // Write the file before StartFacade, because the consent state is asked for on the road that
    // Init starts.
    void WriteConsent(const std::string& json)
    {
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/consent.json") << json;
    }

    // The saved state the start-up road reads, then the facade's Init and the frames its road takes.
    AdsHelper& StartFacade(int level = 10, int umpGroup = 1, const char* ipReply = kGermanReply)
    {
        // These four values must be set before Init. An empty ipReply stands for a player without
        // a saved country and sends the road to the look-up. Level 10 is the lowest at which the
        // frequency rule lets an interstitial through, so the default keeps the level out of the
        // way.
        SaveData::SetGameLevel(level);
        SaveData::SetIpInfo(ipReply);
        ABTestMgr::S()->SetAbTestGroup(ABTestKey::MahjongMax2025V2, 0);
        ABTestMgr::S()->SetAbTestGroup(ABTestKey::EuUmp, umpGroup);
        AdsHelper::S()->Init();
        // Five frames only set the road going. Callers still wait for initialized() or for a ready
        // ad, since consent, look-up and loading may take longer.
        Frames(5);
        return *AdsHelper::S();
    }

    // Returns false when the wait runs out, so callers assert it; a later refusal to show then
    // cannot be blamed on an ad that was not loaded.
    static bool InterReady()
    {
        return WaitFor([] { return AdsHelper::S()->IsInterstitialReady(AdsHelper::AdNameV0); });
    }

    static bool Showing() { return Sdk::Ads::AdOverlay::Current() != nullptr; }

    // Until the overlay closed and its close reached the facade.
    static bool WaitClosed()
    {
        // The result is taken before Settle, so it speaks of the overlay alone. With no overlay up
        // it is true at once, so a caller that needs proof of a show asserts Showing() first.
        const bool closed = WaitFor([] { return !Showing(); });
        Settle();
        return closed;
    }

    // 2026-06-15 12:00 UTC
    Engine::Time::WallClock::time_point m_Now =
        Engine::Time::WallClock::time_point{} + std::chrono::seconds(1781524800);
};

// In these cases another store or a Russian reply leads to AdsMgr and the rest lead to
// StrategyAdsMgr. A device that gives no installer answer is treated like one from Play, and the
// consent group changes only whether the consent state is asked for, not the manager.
TEST_F(AdsHelperTest, TheStartUpRoadPicksTheManagerByInstallerCountryAndConsentGroup)
{
    const struct
    {
        const char* name;
        std::optional<std::string> installer;
        const char* ipReply;
        int umpGroup;
        // Expected manager: true for AdsMgr, false for StrategyAdsMgr.
        bool max;
        // Kept apart from max because Russia uses AdsMgr too but was installed from Play, so it
        // must send no event.
        bool notFromPlay;
    } cases[] = {
        {"another store", std::string("com.example.store"), kGermanReply, 1, true, true},
        {"no installer answer", std::nullopt, kGermanReply, 1, false, false},
        {"Russia", std::string("com.android.vending"), kRussianReply, 1, true, false},
        {"consent group 1", std::string("com.android.vending"), kGermanReply, 1, false, false},
        {"consent group 2", std::string("com.android.vending"), kGermanReply, 2, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The facade and both managers are singletons, so each case needs a new world. The device,
        // the event services, the clock and the consent file are then prepared before the facade
        // starts, because its road reads them.
        ResetWorld();
        Sdk::AndroidDeviceConfig device = Device();
        device.installerPackage = c.installer;
        Start(device);
        InitManager();
        MakeFirebaseReady();
        UseClock();
        WriteConsent(R"({"latencyMs": 5, "requiresConsent": false})");
        // The capture opens before StartFacade because the installer line is logged while the road
        // runs.
        Engine::Debug::Capture log;
        AdsHelper& ads = StartFacade(10, c.umpGroup, c.ipReply);
        // Waits for the facade and for the manager this case expects. The result is not asserted
        // here; a wait that runs out shows in the expectations below.
        WaitFor([&] { return ads.initialized() && (c.max ? AdsMgr::S()->inited() : StrategyAdsMgr::S()->inited()); });

        EXPECT_TRUE(log.Contains("[AdsMgr] InstallerPackageName = " + c.installer.value_or("")));
        EXPECT_TRUE(ads.initialized());
        EXPECT_EQ(ads.CheckUseMaxAds(), c.max);
        EXPECT_EQ(StrategyAdsMgr::S()->inited(), !c.max);
        EXPECT_EQ(AdsMgr::S()->inited(), c.max);
        const auto notFromPlay = Events("not_installed_via_gp");
        // Asserted rather than expected, because the parameter check below reads element 0.
        ASSERT_EQ(notFromPlay.size(), c.notFromPlay ? 1u : 0u);
        if (c.notFromPlay)
        {
            EXPECT_EQ(Param(notFromPlay[0], "install"), "com.example.store");
        }
        // The consent file gives every case the same answer, yet the state is logged for group 2
        // alone: the road of group 1 does not ask.
        EXPECT_EQ(log.Contains("ump state:NotRequired"), c.umpGroup == 2);
        // StartFacade put this group at 0. The Russian reply moves it to 2, while another store
        // reaches AdsMgr with the group left at 0.
        EXPECT_EQ(ABTestMgr::S()->GetABTestGroup(ABTestKey::MahjongMax2025V2), c.ipReply == kRussianReply ? 2 : 0);
    }
}

// Replaces the country service with a loopback server that answers Russia. The installer stays the
// default one, so ending on AdsMgr proves that the answer of the look-up was used.
class AdsHelperIpTest : public AdsHelperTest
{
protected:
    void SetUp() override
    {
        AdsHelperTest::SetUp();
        m_Server.server().Get("/json/",
                              [this](const httplib::Request&, httplib::Response& response)
                              {
                                  // Holds the request open to play a service that never answers.
                                  // The check of stopping() lets the handler leave at shutdown;
                                  // without it a silent handler would keep its thread for good.
                                  while (m_Silent && !m_Server.stopping())
                                      std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                  response.set_content(kRussianLookup, "application/json");
                              });
        m_Server.Start();
        const std::filesystem::path path = m_Package / "Resources/Config/BuildSettings.json";
        nlohmann::json settings = nlohmann::json::parse(std::ifstream(path));
        // Only this constant changes; the other settings are written back as they were read.
        settings["Constants"]["IpUrl"] = m_Server.Url("");
        std::ofstream(path) << settings.dump();
        // the settings are read once per world
        ResetWorld();
        // The event services and the clock were prepared by the base SetUp for the world just
        // reset, so they are set up again.
        InitManager();
        MakeFirebaseReady();
        UseClock();
    }

    // Carries a city and an address besides the country, so the test can check what reaches the
    // log.
    static constexpr const char* kRussianLookup =
        R"({"status":"success","countryCode":"RU","city":"Kazan","query":"203.0.113.9"})";
    // Atomic because the test thread writes it while the server's handler thread reads it.
    std::atomic<bool> m_Silent{false};
    TestSupport::LoopbackServer m_Server; // last: it stops before the state its handler uses goes
};

TEST_F(AdsHelperIpTest, WithoutASavedReplyTheCountryComesFromALookUpThatLogsOnlyItsCountry)
{
    Engine::Debug::Capture log;
    AdsHelper& ads = StartFacade(10, 1, "");
    ASSERT_TRUE(WaitFor([&] { return ads.initialized(); }));
    EXPECT_TRUE(ads.CheckUseMaxAds());
    // The reply is saved whole, not only its country.
    EXPECT_EQ(SaveData::IpInfo(), kRussianLookup);
    EXPECT_TRUE(log.Contains("未检测到IP信息，开始读取IP信息，超时时间5s"));
    EXPECT_TRUE(log.Contains("获取IP信息数据返回，country = RU"));
    for (const Engine::LogLine& line : log.lines())
        EXPECT_EQ(line.message.find("203.0.113.9"), std::string::npos) << line.message;
}

TEST_F(AdsHelperIpTest, ALookUpThatGetsNoAnswerIsAbandonedAfterFiveSeconds)
{
    // Must be set before StartFacade, since the request goes out on the road that Init starts.
    m_Silent = true;
    AdsHelper& ads = StartFacade(10, 1, "");
    // 4.5 s is still inside the limit, so the facade must be waiting; the further 0.6 s makes 5.1
    // s and passes it.
    Step(4.5f);
    Settle();
    EXPECT_FALSE(ads.initialized());
    Step(0.6f);
    ASSERT_TRUE(WaitFor([&] { return ads.initialized() && StrategyAdsMgr::S()->inited(); }));
    // Without a country the road goes on as it does for a country outside the Russian rule, to the
    // strategy manager.
    EXPECT_FALSE(ads.CheckUseMaxAds());
    EXPECT_EQ(SaveData::IpInfo(), "");
}

TEST_F(AdsHelperTest, BelowLevelTenOnlyASkippedCheckShowsAnInterstitial)
{
    // Level 9 is the last one under the limit.
    AdsHelper& ads = StartFacade(9);
    ASSERT_TRUE(InterReady());
    // The first argument says whether the level was won, which the events report as win or lose;
    // the second skips the frequency check.
    ads.ShowInterstitial(true, false);
    EXPECT_FALSE(Showing());
    // A refused request sends no prepare event, so tests can count these events to see which
    // requests passed the rule.
    EXPECT_TRUE(Events("game_interstitial_ad_prepare").empty());

    ads.ShowInterstitial(true, true);
    EXPECT_TRUE(Showing());
    ASSERT_EQ(Events("game_interstitial_ad_prepare").size(), 1u);
    EXPECT_TRUE(WaitClosed());
}

TEST_F(AdsHelperTest, FromLevelTenInterstitialsAreTwoMinutesApart)
{
    AdsHelper& ads = StartFacade(10);
    // The gap is in milliseconds: 120000 is two minutes.
    EXPECT_EQ(ads.GetCapInterstitialTime(), 120000);
    ASSERT_TRUE(InterReady());
    ads.ShowInterstitial(true, false); // the first of a run passes at once
    ASSERT_TRUE(Showing());
    ASSERT_TRUE(WaitClosed());
    // The next ad must be loaded before the refused request below, or the refusal could come from
    // having no ad.
    ASSERT_TRUE(InterReady());

    // One millisecond short of the gap. The clock stood still while the ad was up, so it makes no
    // difference whether the gap is counted from the show or from the close.
    m_Now += 119999ms;
    ads.ShowInterstitial(false, false);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Events("game_interstitial_ad_prepare").size(), 1u);

    // 119999 + 1 = 120000 ms, so a request exactly at the gap passes.
    m_Now += 1ms;
    ads.ShowInterstitial(false, false);
    ASSERT_TRUE(Showing());
    ASSERT_TRUE(WaitClosed());

    const auto prepared = Events("game_interstitial_ad_prepare");
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(Param(prepared[0], "format"), "win");
    EXPECT_EQ(Param(prepared[1], "format"), "lose");
    EXPECT_EQ(Param(prepared[0], "state"), "yes");
    EXPECT_EQ(Param(prepared[0], "intercache"), "yes");
    EXPECT_EQ(Param(prepared[0], "level"), 10);
    const auto shown = Events("game_interstitial_ad_show");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Param(shown[0], "type"), "win");
    EXPECT_EQ(Param(shown[1], "type"), "lose");
    EXPECT_EQ(Param(shown[0], "adUnit"), kV0Inter);
    EXPECT_EQ(Param(shown[0], "adNetwork"), "Admob");
    EXPECT_EQ(Param(shown[0], "format"), "Interstitial");
    EXPECT_EQ(Param(shown[0], "level"), nullptr); // straight to Firebase, without the common parameters

    // a skipped check ignores the time, and its show still moves the clock of the rule
    ASSERT_TRUE(InterReady());
    // The clock has not moved since the second show, so only the skipped check lets this one
    // through.
    ads.ShowInterstitial(true, true);
    ASSERT_TRUE(Showing());
    ASSERT_TRUE(WaitClosed());
    ASSERT_TRUE(InterReady());
    m_Now += 119999ms;
    ads.ShowInterstitial(true, false);
    EXPECT_FALSE(Showing());
}

TEST_F(AdsHelperTest, RewardedRequestsWalkTheTiersWithAnInterstitialInPlaceOfAMissingRewardedAd)
{
    std::vector<bool> answers;
    auto answer = [&](bool reward) { answers.push_back(reward); };
    // The request is refused by its return value alone: answer is not called, which the single
    // true further down confirms. The prepare event is sent all the same.
    EXPECT_FALSE(AdsHelper::S()->ShowRewardNew(RewardType::Shuffle, answer)); // no manager yet
    EXPECT_FALSE(AdsHelper::S()->IsRewardReady());
    EXPECT_EQ(Events("game_reward_ad_prepare").size(), 1u);

    AdsHelper& ads = StartFacade();
    ASSERT_TRUE(InterReady());
    EXPECT_FALSE(ads.IsRewardReady()); // rewarded ads load 10 s later
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Shuffle, answer));
    // The count is booked when the show is accepted, before the ad has closed or paid.
    EXPECT_EQ(ads.RewardCount(), 1);
    EXPECT_EQ(SaveData::WatchRewardAdCount(), 1);
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_EQ(Events("game_inter_replace_prepare").size(), 1u);
    EXPECT_EQ(Events("game_inter_replace_show").size(), 1u);
    EXPECT_TRUE(Events("game_interstitial_ad_show").empty());

    // Passes the 10 s delay before rewarded ads load; from here the request finds a real one.
    Step(10.5f);
    ASSERT_TRUE(WaitFor([&] { return ads.IsRewardReady(AdsHelper::AdNameV0); }));
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Hint, answer));
    ASSERT_TRUE(Showing());
    // Lets the opening of the ad reach the facade before the click follows it.
    Settle();
    Sdk::Ads::AdOverlay::Current()->Click();
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(true, true));
    EXPECT_EQ(ads.RewardCount(), 2);

    const auto shown = Events("game_reward_ad_show");
    // One, not two: the first paid request was served by the interstitial.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Param(shown[0], "type"), "hint");
    EXPECT_EQ(Param(shown[0], "reward"), 2); // the common parameter follows the facade's count
    const auto clicked = Events("game_reward_ad_click");
    ASSERT_EQ(clicked.size(), 1u);
    // The click event writes the type as Hint, while the show event above writes hint.
    EXPECT_EQ(Param(clicked[0], "type"), "Hint");
    EXPECT_EQ(Events("game_reward_ad_show_success").size(), 1u);
    // Three requests: the one refused before start-up, the one served by an interstitial and the
    // real rewarded ad.
    EXPECT_EQ(Events("game_reward_ad_prepare").size(), 3u);
}

// A rewarded ad closed before its countdown ends pays nothing: the game hears false, then the close event with the
// common parameters. A click on an interstitial is no rewarded click and sends no click event.
TEST_F(AdsHelperTest, ARewardedAdClosedEarlyReportsNoRewardAndAnInterstitialClickNoClickEvent)
{
    AdsHelper& ads = StartFacade();
    ASSERT_TRUE(InterReady());
    ads.ShowInterstitial(true, true);
    ASSERT_TRUE(Showing());
    Settle();
    Sdk::Ads::AdOverlay::Current()->Click();
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(Events("game_reward_ad_click").empty());
    EXPECT_EQ(Events("game_interstitial_ad_show").size(), 1u);

    Step(10.5f);
    ASSERT_TRUE(WaitFor([&] { return ads.IsRewardReady(AdsHelper::AdNameV0); }));
    std::vector<bool> answers;
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Shuffle, [&](bool reward) { answers.push_back(reward); }));
    ASSERT_TRUE(Showing());
    Settle();
    // Closes the ad at once instead of letting its countdown run out as WaitClosed would.
    Sdk::Ads::AdOverlay::Current()->Close();
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_TRUE(Events("game_reward_ad_show_success").empty());
    const auto closed = Events("game_reward_ad_show_close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(Param(closed[0], "level"), 10);
    // The count booked at acceptance stays at 1 although no reward was paid; closing early does
    // not take it back.
    EXPECT_EQ(Param(closed[0], "reward"), 1);
    EXPECT_EQ(Param(closed[0], "type"), nullptr); // the strategy path sends the common parameters only

    // a later interstitial's close is no second answer to that request
    ASSERT_TRUE(InterReady());
    // The check is skipped because the clock has not moved since the first interstitial, so the
    // two-minute rule would refuse this one.
    ads.ShowInterstitial(false, true);
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(Events("game_reward_ad_show_close").size(), 1u);
}

TEST_F(AdsHelperTest, AShowThatFailsAfterItWasAcceptedBooksNothing)
{
    // With showfail the ad loads and its show is accepted, then fails. Both interstitial units get
    // it because the first request uses up V0 and the second falls to N5.
    WriteAds(std::string(R"({"default": {"latencyMs": 1, "showSeconds": 0.2}, "units": {")") + kV0Inter +
             R"(": {"outcomes": ["showfail"]}, ")" + kN5Inter + R"(": {"outcomes": ["showfail"]}}})");
    AdsHelper& ads = StartFacade();
    auto failures = [] { return Events("ad_show_failed").size(); };
    ASSERT_TRUE(InterReady());
    ASSERT_TRUE(WaitFor([&] { return ads.IsInterstitialReady(AdsHelper::N5); }));

    // a replacement interstitial (V0) that fails gives the watched count back
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Hint, [](bool) {}));
    EXPECT_EQ(ads.RewardCount(), 1);
    ASSERT_TRUE(WaitFor([&] { return failures() == 1; }));
    // The failure event may come before the facade has taken the booking back, so the count is
    // read after settling.
    Settle();
    EXPECT_EQ(ads.RewardCount(), 0);
    EXPECT_EQ(SaveData::WatchRewardAdCount(), 0);

    // a failed interstitial (N5) does not start the two minutes: the next request passes the rule at once
    ads.ShowInterstitial(true, false);
    ASSERT_TRUE(WaitFor([&] { return failures() == 2; }));
    Settle();
    ads.ShowInterstitial(true, false);
    // The clock has not moved, so a second prepare event is possible only if the failed show left
    // the rule untouched. Whether an ad was ready for this request does not matter.
    EXPECT_EQ(Events("game_interstitial_ad_prepare").size(), 2u);
    EXPECT_TRUE(Events("game_interstitial_ad_show").empty());
}

TEST_F(AdsHelperTest, TheConfigurationDrivenRoadShowsOneRewardedAdAndFallsBackToAnInterstitial)
{
    // The rewarded unit fills its first load and not the second, which gives one real rewarded ad
    // and then none.
    WriteAds(R"({"default": {"latencyMs": 1, "showSeconds": 0.2},
                 "units": {"0000000000max002": {"outcomes": ["fill", "nofill"]}}})");
    ResetWorld();
    Sdk::AndroidDeviceConfig device = Device();
    // Another store as installer is what sends the road to AdsMgr. SetUp already started a world
    // with the default device, so the world is reset first.
    device.installerPackage = "com.example.store";
    Start(device);
    InitManager();
    MakeFirebaseReady();
    UseClock();
    AdsHelper& ads = StartFacade();
    ASSERT_TRUE(WaitFor([&] { return ads.IsRewardReady() && ads.IsInterstitialReady(); }));
    // Asked without a tier name, the facade passes on the readiness of AdsMgr's one rewarded
    // placement.
    EXPECT_EQ(ads.IsRewardReady(), AdsMgr::S()->IsAdReady(AdType::Reward, AdsHelper::RewardAd));

    std::vector<bool> answers;
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Shuffle, [&](bool reward) { answers.push_back(reward); }));
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(true));
    const auto prepared = Events("game_reward_ad_prepare");
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(Param(prepared[0], "type"), "shuffle");
    EXPECT_EQ(Param(prepared[0], "rvcache"), "yes");
    const auto success = Events("game_reward_ad_show_success");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(Param(success[0], "adUnit"), "0000000000max002");
    EXPECT_EQ(Param(success[0], "adNetwork"), "Max");

    // the next rewarded load fills nothing: an interstitial stands in and pays when it closes
    ASSERT_FALSE(ads.IsRewardReady());
    ASSERT_TRUE(WaitFor([&] { return ads.IsInterstitialReady(); }));
    ASSERT_TRUE(ads.ShowRewardNew(RewardType::Hint, [&](bool reward) { answers.push_back(reward); }));
    ASSERT_TRUE(WaitClosed());
    EXPECT_THAT(answers, ElementsAre(true, true));
    EXPECT_EQ(ads.RewardCount(), 2);
    EXPECT_EQ(Events("game_inter_replace_prepare").size(), 1u);
    EXPECT_EQ(Events("game_inter_replace_show").size(), 1u);
}

} // namespace
