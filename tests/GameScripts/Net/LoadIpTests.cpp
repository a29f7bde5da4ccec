/*
 * Runs the look-up against an HTTP server on the loopback address and checks what comes back for a
 * good reply, an unusable one, silence and a closed port. SetUp registers the handler, starts the
 * server and writes its URL into the settings file of a temporary package. The handler answers
 * from the fixture's status, body and silent switch, so a test sets those before it starts a
 * look-up. The look-up is a task that advances with player frames, which the tests step
 * themselves.
 */
#include "Engine/Core/Time.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Net/LoadIp.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace
{

class LoadIpTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::TaskScheduler::Install();
        m_Server.server().Get("/json/",
                              [this](const httplib::Request& request, httplib::Response& response)
                              {
                                  m_Key = request.get_param_value("key");
                                  if (m_Silent)
                                  {
                                      // Holds the request open without an answer, but leaves once
                                      // the server is stopping, so the handler's thread can end
                                      // with the test.
                                      while (!m_Server.stopping())
                                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                      return;
                                  }
                                  response.status = m_Status;
                                  response.set_content(m_Body, "application/json");
                              });
        m_Server.Start();
        // Written after Start, so the URL put into the file is that of the running server.
        const std::filesystem::path settings = m_Package / "Resources/Config/BuildSettings.json";
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << R"({"Constants": {"IpUrl": ")" << m_Server.Url("")
                                << R"(", "IpApiKey": "k3yK3yk3yK3yk3y"}})";
        Engine::Application::SetPackagePath(m_Package.string());
    }

    // Runs the look-up to its end, stepping frames of `dt` seconds.
    std::optional<std::string> Lookup(int timeout, float dt = 1.0f / 60.0f)
    {
        Engine::Task<std::optional<std::string>> task = LoadIp().LoadIPAsync(timeout);
        // The timeout counts stepped time while the server answers in real time, hence the sleep:
        // a 5 s timeout is about 300 steps, which take at least 0.3 s. The limit of 2000 steps
        // keeps a task that never ends from hanging the test.
        for (int i = 0; i < 2000 && !task.IsCompleted(); ++i)
        {
            Engine::Player::Step(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.GetResult() : std::nullopt;
    }

    TestSupport::LoopbackServer m_Server;
    TestSupport::TestDir m_Package{"ip-package"};
    std::atomic<bool> m_Silent{false};
    int m_Status = 200;
    std::string m_Body;
    std::string m_Key;
};

TEST_F(LoadIpTest, UsableReplyIsReturnedWithTheKeySent)
{
    m_Body = R"({"status":"success","country":"Germany","countryCode":"DE","query":"203.0.113.7"})";
    EXPECT_EQ(Lookup(5), m_Body);
    EXPECT_EQ(m_Key, "k3yK3yk3yK3yk3y");
}

TEST_F(LoadIpTest, ErrorsAndUnusableBodiesGiveNothing)
{
    struct Case
    {
        int status;
        std::string body;
    };
    // The first case has a usable body and is refused for its status. The others answer 200 but
    // hold no country code: not JSON, a failure report, an empty code, an empty body.
    for (const Case& c : {Case{500, R"({"countryCode":"DE"})"}, Case{200, "<html>captive portal</html>"},
                          Case{200, R"({"status":"fail","message":"quota"})"}, Case{200, R"({"countryCode":""})"},
                          Case{200, ""}})
    {
        SCOPED_TRACE(c.body);
        m_Status = c.status;
        m_Body = c.body;
        EXPECT_EQ(Lookup(5), std::nullopt);
    }
}

TEST_F(LoadIpTest, SilentServerTimesOutAlsoWhileTheGameIsPaused)
{
    m_Silent = true;
    Engine::Time::SetTimeScale(0.0f);
    Engine::Task<std::optional<std::string>> task = LoadIp().LoadIPAsync(1);
    // 55 steps are 0.92 s, just short of the 1 s timeout; the 20 that may follow reach 1.25 s.
    // With the time scale at zero, a timeout on scaled time would never run out.
    for (int i = 0; i < 55; ++i)
        Engine::Player::Step(1.0f / 60.0f);
    EXPECT_FALSE(task.IsCompleted()); // under a second of unscaled time
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i)
        Engine::Player::Step(1.0f / 60.0f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), std::nullopt);
}

TEST_F(LoadIpTest, NoServerGivesNothing)
{
    // Replaces the file from SetUp, so the look-up goes to a port where nothing listens although
    // the fixture's server is still running.
    const std::filesystem::path settings = m_Package / "Resources/Config/BuildSettings.json";
    std::ofstream(settings) << R"({"Constants": {"IpUrl": "http://127.0.0.1:)"
                            << TestSupport::LoopbackServer::ClosedPort() << R"(", "IpApiKey": "k"}})";
    EXPECT_EQ(Lookup(5), std::nullopt);
}

} // namespace
