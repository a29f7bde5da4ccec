// The simulated ad networks: scripted load answers on the SDK's thread, the full-screen overlay above the game's
// canvases, rewards, show failures, the live-object count and the MAX-style callbacks.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Sdk/Ads/AdOverlay.h"
#include "Sdk/Ads/AdsSettings.h"
#include "Sdk/Ads/DebuggerOverlay.h"
#include "Sdk/Ads/InterstitialAd.h"
#include "Sdk/Ads/MaxSdk.h"
#include "Sdk/Ads/MaxSdkCallbacks.h"
#include "Sdk/Ads/MobileAds.h"
#include "Sdk/Ads/RewardedAd.h"
#include "Sdk/Ads/SimulatedNetwork.h"
#include "support/TestDir.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace Sdk::Ads
{
namespace
{

using namespace std::chrono_literals;

// Fixture for the ad tests: a private data folder, a settings file in it and a fresh world for
// each test. Load callbacks run on another thread than the test body, so whatever they hand over
// goes through a mutex or an atomic.
class AdsStandInTest : public ::testing::Test
{
protected:
    // The data path has to be set first, because the settings file is looked up below it. The
    // values keep tests quick and exact: a load takes 5 ms, an ad stays up for 0.5 s (about 30
    // frames), and 12345 micros comes back as "paid 12345" or as a revenue of 0.012345.
    void SetUp() override
    {
        Engine::Application::SetPersistentDataPath(m_DataDir.string());
        WriteSettings(R"({"default": {"latencyMs": 5, "showSeconds": 0.5, "ecpmMicros": 12345}})");
    }
    void TearDown() override { Engine::World::Reset(); }

    // Replaces the whole file, so values written by SetUp are gone unless repeated. It also throws
    // the current world away; a test that calls it must do so before creating objects or loading
    // ads.
    void WriteSettings(const std::string& json)
    {
        std::filesystem::create_directories(m_DataDir / "sdk");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the world is reset.
        std::ofstream(m_DataDir / "sdk/ads.json") << json;
        Engine::World::Reset(); // settings are read once per world
        Engine::RegisterEngineComponents();
        // Tests rely on this size: (270, 480) is the middle of the screen.
        Engine::Screen::SetSize(540, 960);
    }

    // Steps frames (1/60 s) until `done` or about two seconds of real time.
    template <typename Pred>
    static bool StepUntil(Pred done)
    {
        // The limit is real time while each step advances game time by a fixed 1/60 s, so a
        // hanging condition ends the wait without freezing the test run.
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (!done() && std::chrono::steady_clock::now() < until)
        {
            Engine::Player::Step(1.0f / 60.0f);
            // Gives the SDK thread real time to work off its latencies between two frames.
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more after the loop, so a condition that came true in the last step still
        // counts. The predicate is evaluated repeatedly and should have no side effects.
        return done();
    }

    void Record(const std::string& what)
    {
        std::lock_guard guard(m_Lock);
        m_Events.push_back(what);
    }
    // Returns a copy made under the lock, so the caller can compare it while callbacks go on
    // recording.
    std::vector<std::string> Events()
    {
        std::lock_guard guard(m_Lock);
        return m_Events;
    }
    // Matches the whole text, not a part of it: "paid" alone does not find "paid 12345 USD
    // Estimated".
    bool Has(const std::string& what)
    {
        std::lock_guard guard(m_Lock);
        return std::find(m_Events.begin(), m_Events.end(), what) != m_Events.end();
    }

    // Turns the asynchronous load into a blocking call by stepping frames until the callback has
    // run. The result is null if the load failed or did not answer in time, so callers assert on
    // it.
    template <typename Ad>
    std::shared_ptr<Ad> LoadReady(const std::string& unitId)
    {
        std::mutex lock;
        std::shared_ptr<Ad> loaded;
        std::atomic<bool> answered{false};
        Ad::Load(unitId, AdRequest{},
                 [&](std::shared_ptr<Ad> ad, std::optional<LoadAdError>)
                 {
                     std::lock_guard guard(lock);
                     loaded = ad;
                     // Set last: once the waiting side sees the flag, the pointer has been stored.
                     answered = true;
                 });
        // EXPECT rather than ASSERT, since the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(StepUntil([&] { return answered.load(); }));
        std::lock_guard guard(lock);
        return loaded;
    }

    // Writes each event of the ad into m_Events as text, so a test can compare the whole sequence
    // at once. It has to be called before Show, or the first events are missed. Several ads may
    // share the list; only their messages tell them apart.
    void Subscribe(FullScreenAd& ad)
    {
        ad.OnAdFullScreenContentOpened += [this] { Record("opened"); };
        ad.OnAdImpressionRecorded += [this] { Record("impression"); };
        ad.OnAdPaid += [this](const AdValue& value)
        {
            Record("paid " + std::to_string(value.Value) + " " + value.CurrencyCode + " " +
                   AdValue::PrecisionName(value.Precision));
        };
        ad.OnAdClicked += [this] { Record("clicked"); };
        ad.OnAdFullScreenContentClosed += [this] { Record("closed"); };
        ad.OnAdFullScreenContentFailed += [this](const AdError& error) { Record("failed " + error.GetMessage()); };
    }

    // Press and release go into separate frames, so each step sees one change of the button. A
    // click therefore also uses up two frames, about 0.033 s, of a running ad.
    static void ClickAt(Engine::Vector2 position)
    {
        Engine::Input::FeedMousePosition(position);
        Engine::Input::FeedMouseButton(0, true);
        Engine::Player::Step(1.0f / 60.0f);
        Engine::Input::FeedMouseButton(0, false);
        Engine::Player::Step(1.0f / 60.0f);
    }

    TestSupport::TestDir m_DataDir{"sdk-ads"};
    // Guards m_Events in Record, Events and Has.
    std::mutex m_Lock;
    std::vector<std::string> m_Events;
};

TEST_F(AdsStandInTest, LoadsAnswerOnTheSdkThreadAsScripted)
{
    // The code is compared only when the load ends with an error, so it plays no part for the two
    // outcomes that fill.
    struct Case
    {
        const char* outcome;
        bool filled;
        int code;
    };
    // "showfail" counts as filled: the load succeeds and the failure comes only at Show. "nofill"
    // and "error" both give no ad and differ by their code, 3 and 0.
    for (const Case& c :
         {Case{"fill", true, 0}, Case{"nofill", false, 3}, Case{"error", false, 0}, Case{"showfail", true, 0}})
    {
        SCOPED_TRACE(c.outcome);
        // One scripted outcome for the one load of this pass.
        SimulatedNetwork::Script("unit-a", {c.outcome});
        std::mutex lock;
        std::shared_ptr<InterstitialAd> loaded;
        std::optional<LoadAdError> error;
        std::thread::id where;
        std::atomic<bool> answered{false};
        InterstitialAd::Load("unit-a", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> e)
                             {
                                 std::lock_guard guard(lock);
                                 loaded = ad;
                                 error = e;
                                 where = std::this_thread::get_id();
                                 answered = true;
                             });
        ASSERT_TRUE(StepUntil([&] { return answered.load(); }));
        std::lock_guard guard(lock);
        // The callback is not brought to the test's thread, so game code must hand the result over
        // itself.
        EXPECT_NE(where, std::this_thread::get_id());
        EXPECT_EQ(loaded != nullptr, c.filled);
        // Exactly one of the two is set: an ad or an error, never both and never neither.
        EXPECT_EQ(error.has_value(), !c.filled);
        if (error)
        {
            EXPECT_EQ(error->GetCode(), c.code);
        }
        if (loaded)
        {
            EXPECT_TRUE(loaded->CanShowAd());
            EXPECT_EQ(loaded->GetResponseInfo().GetMediationAdapterClassName(),
                      "com.google.ads.mediation.admob.AdMobAdapter");
            EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 1);
            loaded->Destroy();
            // A second Destroy must change nothing; if it counted again, the check below would not
            // find 0.
            loaded->Destroy();
        }
        // Also reached after a failed load, which must leave no ad object behind.
        EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 0);
    }
}

TEST_F(AdsStandInTest, AHungLoadNeverAnswersAndALateOneAnswersAfterItsDelay)
{
    // Outcomes are used up in order: the first load hangs, the second answers late.
    WriteSettings(R"({"units": {"slow": {"latencyMs": 5, "lateMs": 150, "outcomes": ["hang", "late"]}}})");
    std::atomic<int> answers{0};
    // Taken before both loads, so the measured delay cannot come out shorter than the real one.
    const auto start = std::chrono::steady_clock::now();
    InterstitialAd::Load("slow", AdRequest{}, [&](auto, auto) { ++answers; });
    std::chrono::steady_clock::duration lateAfter{};
    InterstitialAd::Load("slow", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, auto)
                         {
                             // Written before the counter goes up, so the test may read it once it
                             // has seen the count reach 1.
                             lateAfter = std::chrono::steady_clock::now() - start;
                             if (ad)
                                 ad->Destroy();
                             ++answers;
                         });
    // 60 ms lies well past the normal latency of 5 ms and well before the late answer at 150 ms,
    // so any answer by now is wrong.
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(answers.load(), 0);
    ASSERT_TRUE(StepUntil([&] { return answers.load() == 1; }));
    EXPECT_GE(lateAfter, 150ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(answers.load(), 1); // the hung load stays silent
}

TEST_F(AdsStandInTest, AShownInterstitialCoversTheGameBlocksItsInputAndClosesItselfHeadless)
{
    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Engine::GameObject* game = Engine::GameObject::Create("Game", nullptr, true);
    // A very high sorting order, so the overlay has to win against a canvas that is itself far in
    // front.
    game->AddComponent<Engine::Canvas>()->SetSortingOrder(30000);
    game->AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject* face = Engine::GameObject::Create("Button", game->transform(), true);
    auto* rect = dynamic_cast<Engine::RectTransform*>(face->transform());
    // Anchors from 0 to 1 with no size delta stretch the button over the whole screen, so a click
    // that got past the ad would hit it wherever it lands.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    face->AddComponent<Engine::Image>();
    int gameClicks = 0;
    face->AddComponent<Engine::Button>()->onClick() += [&] { ++gameClicks; };
    // Proves that the button reacts at all; without this, the unchanged count during the ad would
    // show nothing.
    ClickAt({270, 480});
    ASSERT_EQ(gameClicks, 1);

    std::shared_ptr<InterstitialAd> ad = LoadReady<InterstitialAd>("inter-1");
    ASSERT_TRUE(ad);
    Subscribe(*ad);
    ad->Show();
    // The overlay exists as soon as Show returns, before any frame has run.
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(AdOverlay::Current()->rewarded());
    // Waiting for the payment before clicking fixes the order of the events compared below.
    ASSERT_TRUE(StepUntil([&] { return Has("paid 12345 USD Estimated"); }));
    ClickAt({270, 480}); // the card: a click on the ad, not on the game below
    EXPECT_EQ(gameClicks, 1);
    ASSERT_TRUE(StepUntil([&] { return Has("closed"); }));
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    // Compares the complete list, so a missing, doubled or swapped event fails too.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"opened", "impression", "paid 12345 USD Estimated", "clicked", "closed"}));
    // An ad can be shown once; closing does not make it ready again.
    EXPECT_FALSE(ad->CanShowAd());
    // With the overlay gone, the same click reaches the game again and the count goes from 1 to 2.
    ClickAt({270, 480});
    EXPECT_EQ(gameClicks, 2);
    // Closing does not release the ad object. It stays counted until its owner calls Destroy.
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 1);
    ad->Destroy();
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(AdsStandInTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd)
{
    for (bool watched : {true, false})
    {
        SCOPED_TRACE(watched);
        // Without this, "closed" and "reward" from the first pass would satisfy the checks of the
        // second.
        m_Events.clear();
        std::shared_ptr<RewardedAd> ad = LoadReady<RewardedAd>("reward-1");
        ASSERT_TRUE(ad);
        Subscribe(*ad);
        ad->Show([this](const Reward&) { Record("reward"); });
        ASSERT_NE(AdOverlay::Current(), nullptr);
        // Closed before a single frame has run, so none of the 0.5 s has been watched.
        if (!watched)
            AdOverlay::Current()->Close();
        ASSERT_TRUE(StepUntil([&] { return Has("closed"); }));
        // Checked as soon as "closed" is there, so the reward has to be reported before the
        // closing, not after it.
        EXPECT_EQ(Has("reward"), watched);
        ad->Destroy();
    }
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(AdsStandInTest, FailedShowsAreReportedAsFullScreenContentFailed)
{
    // One outcome for each of the three loads below, in the order failing, first, second.
    SimulatedNetwork::Script("unit-f", {"showfail", "fill", "nopaid"});
    std::shared_ptr<InterstitialAd> failing = LoadReady<InterstitialAd>("unit-f");
    ASSERT_TRUE(failing);
    Subscribe(*failing);
    failing->Show();
    // A failing show puts nothing on the screen, so there is no overlay to wait for.
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Has("failed Simulated show failure."); }));
    // The failed attempt uses the ad up; a new one has to be loaded.
    EXPECT_FALSE(failing->CanShowAd());

    std::shared_ptr<InterstitialAd> first = LoadReady<InterstitialAd>("unit-f");
    std::shared_ptr<InterstitialAd> second = LoadReady<InterstitialAd>("unit-f");
    Subscribe(*first);
    Subscribe(*second);
    first->Show();
    second->Show(); // one ad at a time
    ASSERT_TRUE(StepUntil([&] { return Has("failed An ad is already showing."); }));
    // Lets the first ad run out by itself. Otherwise the next Show could be refused because an ad
    // is on screen, not because this one was used.
    ASSERT_TRUE(StepUntil([] { return AdOverlay::Current() == nullptr; }));
    first->Show();
    ASSERT_TRUE(StepUntil([&] { return Has("failed The ad has already been shown."); }));
    for (const auto& ad : {failing, first, second})
        ad->Destroy();
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(AdsStandInTest, AnExpiredAdCannotBeShown)
{
    WriteSettings(R"({"default": {"latencyMs": 5, "expirySeconds": 0.05}})");
    std::shared_ptr<InterstitialAd> ad = LoadReady<InterstitialAd>("unit-e");
    ASSERT_TRUE(ad);
    // 80 ms is past the 50 ms of validity. No frame runs meanwhile, so the ad grows old without
    // the game being stepped.
    std::this_thread::sleep_for(80ms);
    EXPECT_FALSE(ad->CanShowAd());
    ad->Destroy();
}

// Values are looked up in layers: the unit's own, then "default", then the built-in ones. Unit "u"
// takes latency 7 from "default" and sets its own 99 micros.
TEST_F(AdsStandInTest, SettingsOverrideDefaultsPerUnitAndABadMemberKeepsItsDefault)
{
    WriteSettings(R"({"default": {"latencyMs": 7, "fillRate": 0.5},
                      "units": {"u": {"ecpmMicros": 99, "precision": "Precise", "fillRate": 3, "outcomes": ["fill"]},
                                "v": {"outcomes": ["fill", "sometimes"]}}})");
    const AdsSettings settings = AdsSettings::Current();
    const AdUnitSettings& u = settings.ForUnit("u");
    EXPECT_EQ(u.latencyMs, 7);
    // A fill rate of 3 is out of range. It is not clamped to 1 but dropped, which leaves the 0.5
    // of "default".
    EXPECT_EQ(u.fillRate, 0.5);
    EXPECT_EQ(u.ecpmMicros, 99);
    EXPECT_EQ(u.precision, "Precise");
    EXPECT_EQ(u.outcomes, std::vector<std::string>{"fill"});
    // One unknown outcome discards the whole list, including the valid "fill" before it.
    EXPECT_TRUE(settings.ForUnit("v").outcomes.empty());
    EXPECT_EQ(settings.ForUnit("other").latencyMs, 7);
}

TEST_F(AdsStandInTest, MobileAdsInitialisationAnswersOnTheSdkThread)
{
    std::atomic<bool> ready{false};
    MobileAds::Initialize(
        [&](const InitializationStatus& status)
        {
            // With an empty status map the flag stays false, so at least one adapter must be
            // reported for the test to pass.
            for (const auto& [name, adapter] : status.getAdapterStatusMap())
                ready = adapter.InitializationState == AdapterStatus::State::Ready;
        });
    EXPECT_TRUE(StepUntil([&] { return ready.load(); }));
}

TEST_F(AdsStandInTest, MaxLoadsShowsAndRewardsThroughItsFormatCallbacks)
{
    // Bound by reference, so the handlers are added to the shared events that the SDK raises and
    // not to a copy.
    auto& rewarded = MaxSdkCallbacks::Rewarded();
    std::atomic<bool> initialised{false};
    MaxSdkCallbacks::OnSdkInitializedEvent() += [&](const MaxSdkConfiguration&) { initialised = true; };
    rewarded.OnAdLoadedEvent +=
        [this](const std::string& id, const MaxAdInfo& info) { Record("loaded " + id + " " + info.NetworkName); };
    rewarded.OnAdLoadFailedEvent += [this](const std::string& id, const MaxErrorInfo& error)
    { Record("failed " + id + " " + std::to_string(error.Code)); };
    rewarded.OnAdDisplayedEvent += [this](const std::string&, const MaxAdInfo&) { Record("displayed"); };
    // 12345 micros are 0.012345 of a currency unit; std::to_string prints six decimals, just
    // enough to show it in full.
    rewarded.OnAdRevenuePaidEvent +=
        [this](const std::string&, const MaxAdInfo& info) { Record("revenue " + std::to_string(info.Revenue)); };
    rewarded.OnAdReceivedRewardEvent +=
        [this](const std::string&, const MaxReward&, const MaxAdInfo&) { Record("reward"); };
    rewarded.OnAdHiddenEvent += [this](const std::string&, const MaxAdInfo&) { Record("hidden"); };

    MaxSdk::InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return initialised.load(); }));
    // A single outcome: the first load fails, the second finds the script used up and is expected
    // to fill.
    SimulatedNetwork::Script("max-r", {"nofill"});
    MaxSdk::LoadRewardedAd("max-r");
    // Missing fill is reported as 204 here, while InterstitialAd gives code 3 for the same
    // outcome.
    ASSERT_TRUE(StepUntil([&] { return Has("failed max-r 204"); }));
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("max-r"));
    MaxSdk::LoadRewardedAd("max-r");
    ASSERT_TRUE(StepUntil([&] { return Has("loaded max-r AppLovin"); }));
    EXPECT_TRUE(MaxSdk::IsRewardedAdReady("max-r"));
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 1);
    MaxSdk::ShowRewardedAd("max-r");
    // The unit stops being ready at once when the show begins, not when the ad is hidden.
    EXPECT_FALSE(MaxSdk::IsRewardedAdReady("max-r"));
    ASSERT_TRUE(StepUntil([&] { return Has("hidden"); }));
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed max-r 204", "loaded max-r AppLovin", "displayed",
                                                  "revenue 0.012345", "reward", "hidden"}));
    // There is no Destroy in this interface; the ad object is released once the ad has been
    // hidden.
    EXPECT_EQ(SimulatedNetwork::LiveAdObjects(), 0);
}

TEST_F(AdsStandInTest, MaxDebuggersListTheUnitsAndTheLoadedAds)
{
    std::atomic<bool> initialised{false};
    MaxSdkCallbacks::OnSdkInitializedEvent() += [&](const MaxSdkConfiguration&) { initialised = true; };
    std::atomic<bool> loaded{false};
    // Listens to interstitials only, so the rewarded load that hangs cannot set the flag.
    MaxSdkCallbacks::Interstitial().OnAdLoadedEvent += [&](const std::string&, const MaxAdInfo&) { loaded = true; };
    // The debugger opens even before initialisation and then has only the status line, with no
    // units.
    MaxSdk::ShowMediationDebugger();
    ASSERT_NE(DebuggerOverlay::Current(), nullptr);
    EXPECT_EQ(DebuggerOverlay::Current()->lines(), (std::vector<std::string>{"SDK initialized: no"}));

    MaxSdk::InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return initialised.load(); }));
    // The hanging load holds the unit in its loading state, so the list below does not depend on
    // timing.
    SimulatedNetwork::Script("max-r", {"hang"});
    MaxSdk::LoadInterstitial("max-i");
    MaxSdk::LoadRewardedAd("max-r");
    ASSERT_TRUE(StepUntil([&] { return loaded.load(); }));
    // Called again while the first debugger is still open; Current() must then give the new state.
    MaxSdk::ShowMediationDebugger();
    EXPECT_EQ(DebuggerOverlay::Current()->title(), "Mediation Debugger");
    EXPECT_EQ(DebuggerOverlay::Current()->lines(),
              (std::vector<std::string>{"SDK initialized: yes", "max-i: ready", "max-r: loading"}));
    MaxSdk::ShowCreativeDebugger();
    EXPECT_EQ(DebuggerOverlay::Current()->title(), "Creative Debugger");
    // Only loaded ads are listed, so the rewarded unit that is still loading does not appear.
    EXPECT_EQ(DebuggerOverlay::Current()->lines(),
              (std::vector<std::string>{"Creative debugger: disabled", "max-i: AppLovin, 0.012345"}));
    DebuggerOverlay::Current()->Close();
    EXPECT_EQ(DebuggerOverlay::Current(), nullptr);
}

TEST_F(AdsStandInTest, TheOverlayIsDrawnAboveTheGame)
{
    auto renderer = Engine::Render::SdlRenderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    // Graphics gets a plain pointer while the test keeps ownership, so it has to be cleared again
    // before the renderer goes out of scope.
    Engine::Render::Graphics::SetRenderer(renderer.get());
    Engine::GameObject* game = Engine::GameObject::Create("Game", nullptr, true);
    game->AddComponent<Engine::Canvas>()->SetSortingOrder(30000);
    Engine::GameObject* background = Engine::GameObject::Create("Background", game->transform(), true);
    auto* rect = dynamic_cast<Engine::RectTransform*>(background->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    // Green is well above red, which lets the test recognise this colour even after dimming.
    background->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromBytes(40, 160, 90));

    std::shared_ptr<RewardedAd> ad = LoadReady<RewardedAd>("reward-shot");
    ASSERT_TRUE(ad);
    // A null reward callback is allowed.
    ad->Show(nullptr);
    // Show alone draws nothing; one frame has to run before the pixels are read.
    Engine::Player::Step(1.0f / 60.0f);
    Engine::Render::Image frame = renderer->ReadPixels();
    EXPECT_TRUE(frame.SavePng(testing::TempDir() + "ads-overlay.png"));
    const auto centre = frame.GetPixel(270, 700); // the card, below its texts
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 200);
    const auto corner = frame.GetPixel(5, 5); // the game, dimmed by the shade
    // Green must fall from 160 to below 60, yet stay above red. A missing shade fails the first
    // check, and a fully black one fails the second.
    EXPECT_LT(corner.g, 60);
    EXPECT_GT(corner.g, corner.r);
    Engine::Render::Graphics::SetRenderer(nullptr);
    // Destroyed while still on screen, without waiting for the ad to close.
    ad->Destroy();
}

} // namespace
} // namespace Sdk::Ads
