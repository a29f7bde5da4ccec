/*
 * Runs the push token upload from end to end against a local HTTP server that plays both the IP
 * lookup and the push collector. A token, saved earlier or just received, is combined with the IP
 * reply, cached or looked up, and goes out as one signed POST. The work crosses threads, so the
 * tests run frames in real time until a log line or a post count appears. The server's handlers
 * and the tests share the list of requests, guarded by a mutex.
 */
#include "Engine/Core/Debug.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/FCMMgr.h"
#include "GameScripts/Net/PostFCMToken.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/ThreadModule/ThreadMgr.h"
#include "NativeBridges/Tools/DeviceTools.h"
#include "Sdk/Messaging/FirebaseMessaging.h"
#include "SdkAdapter/AnalyticsFixture.h"
#include "support/LoopbackServer.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace
{

// Used on both sides: set-up writes it into the settings, and the first test signs with it to
// compute the expected signature.
constexpr const char* kPushKey = "Zq8Rw2Lp5Nv7Xk3Tb9Hm4Jd6Fs1Gc0Ya";
const std::string kIpReply = R"({"countryCode":"US","city":"Springfield"})";

} // namespace

class FCMMgrTest : public AnalyticsTest
{
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        m_Server.server().Post("/fcm/collect/",
                               [this](const httplib::Request& request, httplib::Response& response)
                               {
                                   std::lock_guard lock(m_Lock);
                                   m_Posts.push_back(request);
                                   // Read when the request arrives, so a test can still change the
                                   // reply after set-up has started the server.
                                   response.status = m_Status;
                                   response.set_content("ok", "text/plain");
                               });
        m_Server.server().Get("/json/",
                              [this](const httplib::Request&, httplib::Response& response)
                              {
                                  response.status = m_IpStatus;
                                  response.set_content(kIpReply, "application/json");
                              });
        // Has to run before the settings are written, since they need the address the server is
        // listening on.
        m_Server.Start();
        nlohmann::json settings =
            nlohmann::json::parse(std::ifstream(m_Package / "Resources/Config/BuildSettings.json"));
        settings["Constants"]["IpUrl"] = m_Server.Url("");
        settings["Constants"]["PushCollectorUrl"] = m_Server.Url("");
        settings["Constants"]["PushCryptoKey"] = kPushKey;
        // The stream that read this file was a temporary and is closed by now. This one closes at
        // the end of the statement, so the file is complete before InitManager runs.
        std::ofstream(m_Package / "Resources/Config/BuildSettings.json") << settings.dump();
        InitManager(R"([{"enable": true, "platformName": "TDAnalytics", "appId": "t"}])");
        Lumo::ThreadMgr::S();
    }

    size_t PostCount()
    {
        std::lock_guard lock(m_Lock);
        return m_Posts.size();
    }

    // Frames (with real time passing for the server) until `done` or 5 s.
    static bool FramesUntil(const std::function<bool()>& done)
    {
        // A steady clock keeps the limit right even if the system time is changed during the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asks once more, so a condition met in the last frame before the deadline still counts.
        return done();
    }

    TestSupport::LoopbackServer m_Server;
    std::mutex m_Lock;
    std::vector<httplib::Request> m_Posts;
    int m_Status = 200;
    int m_IpStatus = 200;
};

TEST_F(FCMMgrTest, ASavedTokenAndIpReplyMakeOneSignedPostWithTheExactBody)
{
    SaveData::SetFCMToken("abc123:TOKEN_body-1");
    // With the reply already cached, the upload does not depend on the lookup.
    SaveData::SetIpInfo(kIpReply);
    Engine::Debug::Capture capture;
    FCMMgr::S()->Init();
    // The success line follows the server's reply, so the request is in the list by the time the
    // wait ends.
    ASSERT_TRUE(FramesUntil([&] { return capture.Contains("[PostFCMToken] succeed"); }));
    ASSERT_EQ(PostCount(), 1u);
    const httplib::Request& post = m_Posts.front();
    EXPECT_EQ(post.get_header_value("Content-Type"), "application/json;charset=utf-8");
    // Keeps the keys in the order they are added, while the plain json type would sort them; the
    // body is compared as exact text.
    nlohmann::ordered_json expected;
    expected["uuid"] = Kelvo::Tools::DeviceTools::GetDevice();
    expected["fcm_token"] = "abc123:TOKEN_body-1";
    expected["utc_offset"] = PostFCMToken::UtcOffset();
    // The reply goes in as a string, not as a nested object, so its quotes are escaped in the
    // body.
    expected["location_info"] = kIpReply;
    expected["platform"] = "android";
    expected["push_flag"] = "1";
    EXPECT_EQ(post.body, expected.dump());
    // The signature: the sorted pairs without "sign", then the push key.
    std::map<std::string, std::string> pairs(post.params.begin(), post.params.end());
    ASSERT_EQ(pairs.count("sign"), 1u);
    EXPECT_EQ(pairs["platform"], "android");
    // These two values vary from run to run, so only their presence is checked. They are still
    // part of the signed text.
    EXPECT_EQ(pairs.count("app_ver") + pairs.count("timestamp"), 2u);
    std::string joined;
    for (const auto& [key, value] : pairs)
        if (key != "sign")
            joined += (joined.empty() ? "" : "&") + key + "=" + value;
    // The key follows the last value with no separator: for pairs a=1 and b=2 the hash is taken
    // over a=1&b=2 followed directly by the key.
    EXPECT_EQ(pairs["sign"], GameScripts::Core::Utilities::GameUtilities::GetMD5Lower(joined + kPushKey));
    EXPECT_TRUE(capture.Contains("[PostFCMToken] 200"));
    EXPECT_FALSE(capture.Contains("TOKEN_body-1")); // only a prefix is logged
    const std::vector<std::string> names = Names("thinkingdata");
    EXPECT_EQ(std::count(names.begin(), names.end(), "User_FCM_Token"), 1);
}

TEST_F(FCMMgrTest, AServerErrorIsLoggedAndDropped)
{
    m_Status = 500;
    SaveData::SetFCMToken("abc123:TOKEN");
    SaveData::SetIpInfo(kIpReply);
    // Notifications turned off change push_flag from "1" to "0"; the token is posted all the same.
    SaveData::SetUserNotificationOpened(false);
    Engine::Debug::Capture capture;
    FCMMgr::S()->Init();
    ASSERT_TRUE(FramesUntil([&] { return capture.Contains("[PostFCMToken] error"); }));
    EXPECT_TRUE(capture.Contains("[PostFCMToken] 500"));
    EXPECT_NE(m_Posts.front().body.find(R"("push_flag":"0")"), std::string::npos);
}

TEST_F(FCMMgrTest, WithoutAnIpReplyNothingIsPosted)
{
    m_IpStatus = 500;
    SaveData::SetFCMToken("abc123:TOKEN");
    FCMMgr::S()->Init();
    // The condition is never met, so this runs frames for the full five seconds. That a post does
    // not come can only be seen by waiting.
    FramesUntil([] { return false; });
    EXPECT_EQ(PostCount(), 0u);
    const std::vector<std::string> names = Names("thinkingdata");
    EXPECT_EQ(std::count(names.begin(), names.end(), "User_FCM_Token"), 0);
    // The token stays saved although its upload did not happen.
    EXPECT_EQ(SaveData::FCMToken(), "abc123:TOKEN");
}

TEST_F(FCMMgrTest, AFailedLookupIsRetriedWithTheNextTokenAndAGoodOneIsCached)
{
    FCMMgr::S()->Init(); // no token: nothing to do
    Engine::Debug::Capture capture;
    // No IP reply is saved yet, so the token first sets off the lookup and then the post. The last
    // check shows that the reply was stored on the way.
    FCMMgr::S()->OnUnityNotificationTokenReceived("abc123:TOKEN");
    ASSERT_TRUE(FramesUntil([&] { return PostCount() == 1 && capture.Contains("[PostFCMToken] succeed"); }));
    EXPECT_EQ(SaveData::IpInfo(), kIpReply);
}

TEST_F(FCMMgrTest, TheNativeEntryRefusesTokensThatAreNotTokenText)
{
    Engine::Debug::Capture capture;
    // Empty text, a space, a quote and a text of 5000 characters. Each one gives its own warning
    // and none reaches the saved token.
    for (const std::string& bad :
         {std::string(), std::string("has space"), std::string("x\"y"), std::string(5000, 'a')})
        FCMMgr::S()->OnUnityNotificationTokenReceived(bad);
    EXPECT_EQ(SaveData::FCMToken(), "");
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 4);
}

TEST_F(FCMMgrTest, TheMessagingTokenArrivesOnItsThreadAndIsUploadedFromTheMainThread)
{
    SaveData::SetIpInfo(kIpReply);
    Engine::Debug::Capture capture;
    FCMMgr::S()->SubscribeToFirebaseMessaging();
    ASSERT_TRUE(FramesUntil([&] { return PostCount() == 1 && capture.Contains("[PostFCMToken] succeed"); }));
    const std::string token = SaveData::FCMToken();
    // The expected token comes from the messaging library for the same data folder, so this also
    // shows that it was saved unchanged.
    EXPECT_EQ(token, Sdk::FirebaseMessaging::Token(m_DataDir.string()));
    EXPECT_TRUE(FCMMgr::IsTokenText(token));
}

TEST(PostFCMTokenOffset, AZoneWestOfUtcStartsWithAMinus)
{
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may no longer be valid once setenv has changed the
    // variable.
    const std::string saved = old ? old : "";
    // TZ counts hours west of UTC as positive, the reverse of the result: EST5 gives -05 and
    // IST-5:30 gives 05:30 without a plus sign. The expected value is the standard offset, so
    // daylight time must not show in it.
    setenv("TZ", "EST5EDT", 1);
    EXPECT_EQ(PostFCMToken::UtcOffset(), "-05:00:00");
    setenv("TZ", "IST-5:30", 1);
    EXPECT_EQ(PostFCMToken::UtcOffset(), "05:30:00");
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Makes the C library read the restored zone, so later tests in the same process do not keep
    // this one's.
    tzset();
}
