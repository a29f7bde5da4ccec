/*
 * Runs web requests against a loopback server and checks which callback fires, how often, and what
 * is logged. The fixture sets up the routes, a behaviour to host coroutines and a small PNG kept
 * in memory. A test builds a request wrapper, passes it to Run, which steps the engine until the
 * routine ends, and then inspects the recorded calls. Since callbacks append to one shared list, a
 * comparison with the whole list also catches a second or an unwanted call.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Image.h"
#include "Engine/Routines/Coroutine.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Tools/NetHelper.h"
#include "support/LoopbackServer.h"
#include "support/TestDir.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>

using Engine::LogType;
using Lumo::NetHelper;
using namespace std::chrono_literals;

namespace
{

// Adds nothing of its own; it is there to give StartCoroutine a component to run on.
class Runner : public Engine::MonoBehaviour
{
};

class NetHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Reset();
        // Several tests look for plain log lines as well as errors, so all log kinds are switched
        // on first.
        Lumo::Log::SetCurLogFlag(static_cast<int>(Lumo::Log::LogFlag::ALL));
        m_Runner = Engine::GameObject::Create("runner")->AddComponent<Runner>();
        // The picture goes through a temporary file because it is saved by path; its bytes are
        // then loaded so the route can answer from memory.
        Engine::Render::Image image(2, 2);
        image.Fill({10, 20, 30, 255});
        const std::string pngPath = (m_Dir / "tile.png").string();
        ASSERT_TRUE(image.SavePng(pngPath));
        // Binary mode stops line-ending translation, which would corrupt the PNG on some
        // platforms.
        std::ifstream png(pngPath, std::ios::binary);
        m_Png.assign(std::istreambuf_iterator<char>(png), {});

        httplib::Server& s = m_Server.server();
        // Echoing the request header lets a test see what the client really sent.
        s.Get("/text", [](const httplib::Request& req, httplib::Response& res)
              { res.set_content("hello|" + req.get_header_value("Accept-Encoding"), "text/plain"); });
        s.Get("/missing",
              [](const httplib::Request&, httplib::Response& res)
              {
                  res.status = 404;
                  res.set_content("gone", "text/plain");
              });
        s.Get("/slow",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  // Waits up to 300 * 10 ms, about 3 seconds, which outlasts the 1 second limit
                  // used below. Checking for a stop on each turn keeps the shutdown from waiting
                  // for the rest.
                  for (int i = 0; i < 300 && !m_Server.stopping(); ++i)
                      std::this_thread::sleep_for(10ms);
                  res.set_content("late", "text/plain");
              });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res)
               { res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain"); });
        s.Get("/tile.png",
              [this](const httplib::Request&, httplib::Response& res) { res.set_content(m_Png, "image/png"); });
        m_Server.Start();
    }

    void TearDown() override
    {
        // The route handlers use this fixture, so the server stops first, before the world and
        // later the members go away.
        m_Server.Stop();
        Engine::World::Reset();
    }

    template <typename Wrapper>
    void Run(const std::shared_ptr<Wrapper>& wrapper)
    {
        std::shared_ptr<Engine::WebRequest> request = wrapper->web();
        m_Runner->StartCoroutine(wrapper->SendWebRequest());
        auto deadline = std::chrono::steady_clock::now() + 10s;
        // The wrapper gives up its request when the routine ends, so a null web() is the signal to
        // stop. The 10 second deadline turns a hang into a failed check.
        while (wrapper->web() && std::chrono::steady_clock::now() < deadline)
        {
            Engine::Player::Step(1.0f / 60.0f);
            // Network work needs real time, while a step only advances engine time; without the
            // pause the loop would spin.
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(wrapper->web(), nullptr) << "the routine did not end";
        for (int i = 0; i < 5; ++i) // nothing fires twice
            Engine::Player::Step(1.0f / 60.0f);
    }

    std::string m_Png;
    Runner* m_Runner = nullptr;
    TestSupport::TestDir m_Dir{"nethelper"};
    TestSupport::LoopbackServer m_Server;
    Engine::Debug::Capture m_Log;
    std::vector<std::string> m_Calls;
};

TEST_F(NetHelperTest, ASuccessfulGetCallsTheSuccessCallbackOnceWithTheText)
{
    auto wrapper = NetHelper::GetWebRequestStr(
        m_Server.Url("/text"), 5, [this](const std::string& text) { m_Calls.push_back("ok " + text); },
        [this] { m_Calls.push_back("failed"); });
    EXPECT_EQ(wrapper->web()->timeout(), 5);
    Run(wrapper);
    EXPECT_TRUE(wrapper->isSuccess);
    // Comparing the whole list proves a single success call and no failure call.
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"ok hello|gzip,deflate"}));
    EXPECT_TRUE(m_Log.Contains(LogType::Log, "send custom web url:" + m_Server.Url("/text")));
}

TEST_F(NetHelperTest, ErrorStatusesAndTimeOutsCallOnlyTheFailureCallbackWithTheirCode)
{
    struct Case
    {
        std::string path;
        int timeOut;
        std::string line;
    };
    // A 404 is a complete answer and carries its status code. The timeout ends before an answer
    // arrives, so its code is 0.
    for (const Case& c : {Case{"/missing", 5, "custom web error:HTTP/1.1 404 Not Found,code=404,url="},
                          Case{"/slow", 1, "custom web error:Request timeout,code=0,url="}})
    {
        // Calls and log lines from the previous case would otherwise satisfy or break the checks
        // of this one.
        m_Calls.clear();
        m_Log.Clear();
        auto wrapper = NetHelper::GetWebRequestStr(
            m_Server.Url(c.path), c.timeOut, [this](const std::string&) { m_Calls.push_back("ok"); },
            [this] { m_Calls.push_back("failed"); });
        Run(wrapper);
        EXPECT_FALSE(wrapper->isSuccess);
        EXPECT_EQ(m_Calls, (std::vector<std::string>{"failed"})) << c.path;
        EXPECT_TRUE(m_Log.Contains(LogType::Error, c.line + m_Server.Url(c.path))) << c.path;
    }
}

TEST_F(NetHelperTest, APostSendsJsonAndLogsItsBody)
{
    auto wrapper = NetHelper::GetWebPost(
        m_Server.Url("/echo"), R"({"a":1})", 5, [this](const std::string& text) { m_Calls.push_back(text); }, nullptr);
    // Checked before Run, because the body is logged when the request is created and not when it
    // is sent. The failure callback may be null.
    EXPECT_TRUE(m_Log.Contains(LogType::Log, R"(upload body={"a":1})"));
    Run(wrapper);
    EXPECT_EQ(m_Calls, (std::vector<std::string>{R"(application/json;charset=utf-8|{"a":1})"}));
}

TEST_F(NetHelperTest, TextureRequestsDecodeTheImageOrFail)
{
    std::shared_ptr<Engine::Texture2D> texture;
    auto image = std::make_shared<Lumo::CustomWebRequestTexture>(
        NetHelper::GetWebRequestTexture(m_Server.Url("/tile.png"), 5),
        [&](const std::shared_ptr<Engine::Texture2D>& t) { texture = t; }, [this] { m_Calls.push_back("failed"); });
    EXPECT_TRUE(m_Log.Contains(LogType::Log, m_Server.Url("/tile.png")));
    Run(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_TRUE(m_Calls.empty());

    // The transfer itself succeeds here, but the body is plain text. Decoding fails, and that must
    // count as a failed request with its own error line.
    auto notImage = std::make_shared<Lumo::CustomWebRequestTexture>(
        NetHelper::GetWebRequestTexture(m_Server.Url("/text"), 5),
        [this](const std::shared_ptr<Engine::Texture2D>&) { m_Calls.push_back("ok"); },
        [this] { m_Calls.push_back("failed"); });
    Run(notImage);
    EXPECT_FALSE(notImage->isSuccess);
    EXPECT_EQ(m_Calls, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(m_Log.Contains(LogType::Error, "custom web error:the answer is not an image,url="));
}

} // namespace
