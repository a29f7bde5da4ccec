// The consent request over the consent SDK stand-in: a fresh install answering the form, a partial answer reset at
// the next start-up without asking again, a region that requires no consent, an update error, and the settings
// road that asks again without starting the ads.
#include "Engine/Core/PlayerPrefs.h"
#include "GameScripts/Helper/AdsHelper.h"
#include "GameScripts/Ump/UmpRequest.h"
#include "Sdk/Consent/ConsentInformation.h"
#include "SdkAdapter/AnalyticsFixture.h"

#include <chrono>
#include <gmock/gmock.h>
#include <thread>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test writes the consent settings as JSON, runs one request to its end and then looks at
// four traces: the log, the stored consent string, the count and select keys in PlayerPrefs, and
// the analytics events.
class UmpRequestTest : public AnalyticsTest
{
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        Launch();
    }

    // Stands for a new start of the app on the same install. The world and the recorded events
    // begin afresh, but PlayerPrefs and the consent string stay, which the tests with two
    // start-ups depend on.
    void Launch()
    {
        ResetWorld();
        InitManager(kAllFour);
        MakeFirebaseReady();
    }

    void WriteConsent(const std::string& json)
    {
        // Creating a folder that already exists is no error, so a test may call this repeatedly.
        // The temporary stream closes at the end of its statement, so the JSON is on disk before a
        // request starts.
        std::filesystem::create_directories(m_DataDir / "sdk");
        std::ofstream(m_DataDir / "sdk/consent.json") << json;
    }

    // One request to its end step, and the loading hold after it.
    static void Request(bool fromSettings)
    {
        auto request = std::make_shared<UmpRequest>(false);
        // The weak pointer watches the request without keeping it alive.
        std::weak_ptr<UmpRequest> alive = request;
        request->RequestCmp(fromSettings);
        // From here only the request's own pending work holds it, so the weak pointer expires when
        // the last step is done.
        request.reset();
        // Gives up after 2000 rounds, which is at least two seconds because of the 1 ms sleep in
        // each. A request that hangs fails the check below instead of blocking the run.
        for (int i = 0; i < 2000 && !alive.expired(); ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(alive.expired()) << "the request never ended";
    }

    // Keeps the events whose names start with "UMP_", in the order they were sent, so ElementsAre
    // also checks that the popup is shown before it is answered.
    static std::vector<std::string> UmpEvents()
    {
        std::vector<std::string> found;
        for (const std::string& name : Names("firebase"))
            if (name.rfind("UMP_", 0) == 0)
                found.push_back(name);
        return found;
    }

    // No consent string and no bookkeeping, as on a new install.
    static void FreshInstall()
    {
        // Both are needed: Launch keeps the consent string and the counters, and either would
        // change whether the form comes up.
        Sdk::Consent::ConsentInformation::Reset();
        Engine::PlayerPrefs::DeleteAll();
    }

    // Both readers give 0 for a missing key, so a fresh install counts as never asked and nothing
    // selected.
    static int Count() { return Engine::PlayerPrefs::GetInt(UmpRequest::kPopCountKey); }
    static int Select() { return Engine::PlayerPrefs::GetInt(UmpRequest::kPopSelectKey); }
};

// Each answer must leave its own stored string, select flag and event. The ads start in all three
// cases, even after a decline.
TEST_F(UmpRequestTest, AFreshInstallAnswersTheFormAndTheAdsStartAfterIt)
{
    // The select flag is 1 for a full and for a partial answer, and 0 only for a decline, whose
    // stored string is the single "0".
    const struct
    {
        const char* answer;
        const char* stored;
        const char* event;
        int select;
    } cases[] = {
        {"all", "11111111111", "UMP_popup_click_agree", 1},
        {"partial", "11000000000", "UMP_popup_click_agree_part", 1},
        {"decline", "0", "UMP_popup_click_close", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        Launch();
        FreshInstall();
        // For the first case this writes {"latencyMs": 5, "answer": "all"}.
        WriteConsent(std::string(R"({"latencyMs": 5, "answer": ")") + c.answer + R"("})");
        Engine::Debug::Capture log;
        Request(false);
        EXPECT_TRUE(log.Contains("ump can pop:True"));
        EXPECT_TRUE(log.Contains("ump state:Required"));
        EXPECT_TRUE(log.Contains("ump show form"));
        EXPECT_EQ(UmpRequest::GetUMPValue(), c.stored);
        EXPECT_EQ(Count(), 1);
        EXPECT_EQ(Select(), c.select);
        EXPECT_THAT(UmpEvents(), ElementsAre("UMP_popup_show", c.event));
        EXPECT_TRUE(AdsHelper::S()->initialized());
    }
}

TEST_F(UmpRequestTest, APartialAnswerIsResetAtTheNextStartUpButNotAskedAgain)
{
    WriteConsent(R"({"latencyMs": 5, "answer": "partial"})");
    Request(false);
    // These asserts make sure the first start-up really left a partial answer and a count of 1;
    // without them the second half would prove nothing.
    ASSERT_EQ(UmpRequest::GetUMPValue(), "11000000000");
    ASSERT_EQ(Count(), 1);

    Launch();
    ASSERT_EQ(Count(), 1);
    // Created after the second launch, so the lines of the first request, which did show the form,
    // are not in it.
    Engine::Debug::Capture log;
    Request(false);
    EXPECT_TRUE(log.Contains("ump can pop:False"));
    EXPECT_TRUE(log.Contains("ump reset"));
    EXPECT_FALSE(log.Contains("ump show form"));
    // The consent string is emptied while the count stays at 1, and that count is what keeps the
    // form away.
    EXPECT_EQ(UmpRequest::GetUMPValue(), "");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Select(), 1);
    EXPECT_THAT(UmpEvents(), IsEmpty());
    EXPECT_TRUE(AdsHelper::S()->initialized());
}

// Two ways to finish without a form. Neither may raise the popup count, since nobody was asked,
// and neither may hold back the ads.
TEST_F(UmpRequestTest, NoConsentNeededOrAnUpdateErrorStillStartsTheAds)
{
    const struct
    {
        const char* settings;
        const char* line;
        Engine::LogType type;
    } cases[] = {
        {R"({"latencyMs": 5, "requiresConsent": false})", "ump state:NotRequired", Engine::LogType::Log},
        {R"({"latencyMs": 5, "updateError": "no network"})", "ump consent err:no network", Engine::LogType::Error},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        Launch();
        FreshInstall();
        WriteConsent(c.settings);
        Engine::Debug::Capture log;
        Request(false);
        // The kind of line is checked too: a region without consent is an ordinary log line, a
        // failed update is an error.
        EXPECT_TRUE(log.Contains(c.type, c.line));
        EXPECT_FALSE(log.Contains("ump show form"));
        EXPECT_EQ(Count(), 0);
        EXPECT_THAT(UmpEvents(), IsEmpty());
        EXPECT_TRUE(AdsHelper::S()->initialized());
    }
}

TEST_F(UmpRequestTest, TheSettingsRoadResetsAndAsksAgainWithoutStartingTheAds)
{
    WriteConsent(R"({"latencyMs": 5, "answer": "partial"})");
    Request(false);
    // The first request started the ads. Launching again clears that, so the last check of this
    // test speaks only of the request from the settings.
    Launch();
    WriteConsent(R"({"latencyMs": 5, "answer": "all"})");
    ASSERT_TRUE(UmpRequest::IsUMPSelect());
    // Clears the count as well as the selection; with the count still at 1 the form would not be
    // shown again.
    UmpRequest::ResetUMP();
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(UmpRequest::IsUMPSelect());
    Engine::Debug::Capture log;
    Request(true);
    EXPECT_TRUE(log.Contains("ump show form"));
    EXPECT_EQ(UmpRequest::GetUMPValue(), "11111111111");
    EXPECT_EQ(Count(), 1);
    EXPECT_THAT(UmpEvents(), ElementsAre("UMP_popup_show", "UMP_popup_click_agree"));
    EXPECT_FALSE(AdsHelper::S()->initialized());
}

} // namespace
