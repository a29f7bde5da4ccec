// Remote configuration over its stand-in: the revenue keys by country and language, values activated in the same
// launch, one fetch at a time, failures, and the IP look-up of the start (skipped when a reply is cached).
#include "Engine/Core/Debug.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/PackageFixture.h"
#include "SdkAdapter/RemoteConfig/RemoteConfigMgr.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

namespace
{

// Saved before Init() by tests that want no IP look-up to run beside the fetch.
constexpr const char* kGermanReply = R"({"countryCode":"DE"})";
// The city and the address are there to be searched for in the log, where neither may appear.
constexpr const char* kIpReply = R"({"status":"success","countryCode":"FR","city":"Lyon","query":"198.51.100.4"})";

class RemoteConfigMgrTest : public PackageTest
{
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        Engine::TaskScheduler::Install();
        m_Server.server().Get("/json/",
                              [this](const httplib::Request&, httplib::Response& response)
                              {
                                  ++m_IpRequests;
                                  response.set_content(kIpReply, "application/json");
                              });
        m_Server.Start();
        nlohmann::json settings =
            nlohmann::json::parse(std::ifstream(m_Package / "Resources/Config/BuildSettings.json"));
        // The port is chosen when the server binds, so the URL can only be built after Start(),
        // and it must be in the file before a launch reads it.
        settings["Constants"]["IpUrl"] = m_Server.Url("");
        // The reading stream was a temporary and is already closed when this one truncates the
        // same file.
        std::ofstream(m_Package / "Resources/Config/BuildSettings.json") << settings.dump();
        std::filesystem::create_directories(m_DataDir / "sdk");
    }

    void TearDown() override
    {
        // Look-ups still running end before the world does.
        Until([] { return Engine::WebRequest::pendingCount() == 0; });
        Frame();
        PackageTest::TearDown();
    }

    // Acts as a restart of the game: the world is reset first, then the scheduler is installed
    // again before the store starts. Files in m_DataDir are left alone, so a test can launch twice
    // over the same data.
    void Launch(const std::string& country = "DE", const std::string& language = "en")
    {
        Engine::World::Reset();
        Engine::TaskScheduler::Install();
        Sdk::AndroidDeviceConfig device = Device();
        device.country = country;
        device.language = language;
        StartStore(device);
    }

    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the next launch or fetch.
    void Serve(const std::string& json) { std::ofstream(m_DataDir / "sdk/remote_config.json") << json; }

    template <class F>
    static bool Until(F done)
    {
        // Gives up after 1000 frames, at least two seconds. The sleep gives the server and worker
        // threads time to run, and done() is asked once more at the end so that the last frame
        // counts too.
        for (int i = 0; i < 1000 && !done(); ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    static RemoteConfigMgr* Mgr() { return RemoteConfigMgr::S(); }
    // Also true when no refresh has begun, so it is only worth waiting on after Init().
    static bool Refreshed() { return !Mgr()->refreshing(); }

    // Atomic because the handler counts on the server's thread while the test reads it here.
    std::atomic<int> m_IpRequests{0};
    TestSupport::LoopbackServer m_Server; // last: it stops before the state its handler uses goes
};

TEST_F(RemoteConfigMgrTest, RevenueKeysNameThePercentTheCountryAndTheUsLanguage)
{
    struct Case
    {
        const char* country;
        const char* language;
        int percent;
        const char* key;
    };
    // The language is added only for the US, and only for es and en: US with fr gives plain _US,
    // and DE with en gives _DE. The country is put in upper case, so mx becomes MX.
    const Case cases[] = {
        {"US", "fr", 30, "NewUserAdLTVTOP30_US"},   {"US", "es", 10, "NewUserAdLTVTOP10_USES"},
        {"US", "en", 50, "NewUserAdLTVTOP50_USEN"}, {"DE", "en", 20, "NewUserAdLTVTOP20_DE"},
        {"mx", "es", 40, "NewUserAdLTVTOP40_MX"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        Launch(c.country, c.language);
        Engine::Debug::Capture log;
        // Nothing is served here, so the value is 0 and the key can only be seen in the log.
        EXPECT_EQ(Mgr()->GetUserRevenue(c.percent), 0.0);
        EXPECT_TRUE(log.Contains(std::string("[LogUserRevenueEvent] KEK = ") + c.key));
    }
}

TEST_F(RemoteConfigMgrTest, FetchedThresholdsApplyInTheSameLaunchAndNonNumbersReadZero)
{
    // The latency keeps the fetch open long enough for the early read below to find it still
    // running. Percent 20 holds text and 40 has no entry; both must read 0.
    Serve(R"({"latencyMs": 50, "values": {"NewUserAdLTVTOP10_DE": 0.35, "NewUserAdLTVTOP20_DE": "lots",
                                           "NewUserAdLTVTOP30_DE": ""}})");
    Launch();
    SaveData::SetIpInfo(kGermanReply);
    Mgr()->Init();
    EXPECT_TRUE(Mgr()->refreshing());
    EXPECT_EQ(Mgr()->GetUserRevenue(10), 0.0); // before the fetch has come back
    ASSERT_TRUE(Until(Refreshed));
    Frame(); // the activation
    EXPECT_DOUBLE_EQ(Mgr()->GetUserRevenue(10), 0.35);
    EXPECT_EQ(Mgr()->GetUserRevenue(20), 0.0);
    EXPECT_EQ(Mgr()->GetUserRevenue(30), 0.0);
    EXPECT_EQ(Mgr()->GetUserRevenue(40), 0.0);
}

TEST_F(RemoteConfigMgrTest, OneFetchAtATime)
{
    // The delay keeps the first fetch running while the second Init() and the refresh arrive.
    Serve(R"({"latencyMs": 80, "values": {}})");
    Launch();
    Engine::Debug::Capture log;
    Mgr()->Init();
    Mgr()->Init();
    Mgr()->RefreshRemoteData();
    ASSERT_TRUE(Until(Refreshed));
    int fetches = 0;
    for (const Engine::LogLine& line : log.lines())
        fetches += line.message == "[RemoteConfig] fetch";
    EXPECT_EQ(fetches, 1);
    // No reply is cached in this test, so Init() also starts a look-up. A pending count of 0 alone
    // could mean that it had not begun, hence the request count.
    EXPECT_TRUE(Until([this] { return m_IpRequests > 0 && Engine::WebRequest::pendingCount() == 0; }));
}

TEST_F(RemoteConfigMgrTest, AFailedFetchKeepsTheValuesOfAnEarlierLaunch)
{
    Serve(R"({"latencyMs": 0, "values": {"NewUserAdLTVTOP10_DE": 0.2}})");
    Launch();
    SaveData::SetIpInfo(kGermanReply);
    Mgr()->Init();
    ASSERT_TRUE(Until(Refreshed));
    Frame();

    // One reply reports a failure and the other throws. Both offer 0.9, so reading 0.2 shows that
    // nothing of a failed fetch was taken over, and the wait shows that refreshing() ends in both
    // cases.
    for (const char* failing : {R"({"fetchFails": true, "values": {"NewUserAdLTVTOP10_DE": 0.9}})",
                                R"({"throwOnFetch": true, "values": {"NewUserAdLTVTOP10_DE": 0.9}})"})
    {
        SCOPED_TRACE(failing);
        Serve(failing);
        Launch();
        SaveData::SetIpInfo(kGermanReply);
        Mgr()->Init();
        ASSERT_TRUE(Until(Refreshed));
        Frame();
        EXPECT_DOUBLE_EQ(Mgr()->GetUserRevenue(10), 0.2);
    }
}

TEST_F(RemoteConfigMgrTest, TheStartLooksUpTheIpOnlyWithoutACachedReplyAndLogsNoneOfIt)
{
    Serve(R"({"latencyMs": 0})");
    Launch();
    SaveData::SetIpInfo(kGermanReply);
    Mgr()->Init();
    ASSERT_TRUE(Until(Refreshed));
    // Gives a look-up started by mistake some frames to reach the server before the count is
    // checked.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(m_IpRequests, 0);

    Launch();
    SaveData::SetIpInfo("");
    Engine::Debug::Capture log;
    Mgr()->Init();
    ASSERT_TRUE(Until([] { return !SaveData::IpInfo().empty(); }));
    // The counter runs across both launches; it was 0 after the first, so this request belongs to
    // the second.
    EXPECT_EQ(m_IpRequests, 1);
    EXPECT_EQ(SaveData::IpInfo(), kIpReply);
    EXPECT_TRUE(log.Contains("[RemoteConfig] IP reply saved, country = FR"));
    EXPECT_FALSE(log.Contains("Lyon"));
    EXPECT_FALSE(log.Contains("198.51.100.4"));
}

} // namespace
