// The server strategy against a loopback experiment server: the signed request and its time-out, which answers are
// saved (and only for the next launch), the choice of server, and how a saved strategy is applied by label, country
// and user type.
#include "Engine/Core/Debug.h"
#include "Engine/Net/WebRequest.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/ABTest/ABTestRemoteMgr.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/AppVersionMgr.h"
#include "GameScripts/PackageFixture.h"
#include "GameScripts/Utilities/AppUtilities.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/App/AppConfig.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{

// The keys differ, so a signature made with the other server's key cannot pass the comparisons
// below.
constexpr const char* kProdKey = "9F3A6C1E7B2D4F80";
constexpr const char* kDevKey = "dQvLmNtRzKpWxYb";
constexpr const char* kPath = "/api/game/experiment-config/";

// An answer of one test with the given group objects.
std::string Strategy(const std::string& configs, int code = 200)
{
    // The entries in `configs` are pasted in as they are, so several need their own commas and an
    // empty string gives a test with no entries. `code` goes into the body and is separate from
    // the HTTP status set with Answer.
    return R"({"code":)" + std::to_string(code) + R"(,"st":1735000000000,"message":"ok","result":[)" +
           R"({"id":7,"name":"fail layout","config":[)" + configs + "]}]}";
}

// `include` and `exclude` land between the brackets unquoted, so a caller passes ready JSON such
// as "DE","FR" with its quotes. Left out, each gives an empty array.
std::string Entry(const std::string& label, const std::string& userType, const std::string& include = "",
                  const std::string& exclude = "")
{
    return R"({"id":1,"full_scale_label":")" + label + R"(","include_countries":[)" + include +
           R"(],"exclude_countries":[)" + exclude + R"(],"versions":["1.0.0"],"usertype":")" + userType + R"("})";
}

// One loopback server plays both experiment servers under two path prefixes. A test sets the next
// answer, runs one or more launches against it, then reads the recorded requests, the log, the
// saved text and the resulting groups.
class ABTestRemoteMgrTest : public PackageTest
{
protected:
    void SetUp() override
    {
        PackageTest::SetUp();
        Engine::TaskScheduler::Install();
        // `base` points to a string literal and is captured by value, so each handler keeps its
        // own prefix after the loop ends. It is stored with the request and tells which server was
        // chosen.
        for (const char* base : {"/prod", "/dev"})
            m_Server.server().Get(std::string(base) + kPath,
                                  [this, base](const httplib::Request& request, httplib::Response& response)
                                  {
                                      // The wait comes before the lock, so a held request does not
                                      // block a test that uses m_Lock. It also watches stopping(),
                                      // otherwise a handler that is still silent at the end of a
                                      // test would never return.
                                      while (m_Silent && !m_Server.stopping())
                                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                      std::lock_guard lock(m_Lock);
                                      m_Requests.push_back({base, request.params});
                                      response.status = m_Status;
                                      response.set_content(m_Body, "application/json");
                                  });
        m_Server.Start();
        // The temporary input stream closes at the end of this statement, before the same file is
        // opened again for writing below. The rewrite has to come before a launch, as the server
        // addresses and keys reach the game through this file.
        nlohmann::json settings =
            nlohmann::json::parse(std::ifstream(m_Package / "Resources/Config/BuildSettings.json"));
        settings["Constants"]["ServerUrl"] = m_Server.Url("/prod");
        settings["Constants"]["ServerCryptoKey"] = kProdKey;
        settings["Constants"]["TestServer"] = m_Server.Url("/dev");
        settings["Constants"]["TestServerCryptoKey"] = kDevKey;
        std::ofstream(m_Package / "Resources/Config/BuildSettings.json") << settings.dump();
    }

    struct Request
    {
        std::string server;
        std::multimap<std::string, std::string> params;
    };

    // A launch up to the server strategy: the install state of the version, the local grouping, then Init; the
    // fetch it starts is run to its end.
    void Launch(int versionCode = 100, const std::string& country = "DE")
    {
        Engine::World::Reset();
        Engine::TaskScheduler::Install();
        Sdk::AndroidDeviceConfig device = Device();
        device.versionCode = versionCode;
        device.country = country;
        StartStore(device);
        AppVersionMgr::S()->Init();
        // A constant draw makes the local grouping the same in each launch. It must be set before
        // InitAbTest; the group numbers that the tests call fixed depend on it.
        ABTestMgr::S()->SetRandomSource([] { return 0.1f; });
        // Without the clear, a second launch in one test would find the "json" line of the first,
        // and the wait below would end before its own fetch had.
        m_Log.Clear();
        AppVersionMgr::S()->InitAbTest();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(Until([this] { return m_Log.Contains("[ABTest] json === "); }));
    }

    // Frames in real time until `done`, for at most `seconds`.
    template <class F>
    static bool Until(F done, double seconds = 10)
    {
        // The answer comes from the server's thread in real time, so the limit is taken from the
        // steady clock and not from engine time. The condition is asked once more after the loop,
        // so one met by the last frame still counts.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Returns a copy, because a handler may append to the vector as soon as the lock is released.
    std::vector<Request> Requests()
    {
        std::lock_guard lock(m_Lock);
        return m_Requests;
    }

    // Compares whole messages, where the log's Contains also accepts a part of one. This is needed
    // for a line that ends right after its "= ".
    bool HasLine(const std::string& text) const
    {
        for (const Engine::LogLine& line : m_Log.lines())
            if (line.message == text)
                return true;
        return false;
    }

    static std::string Saved() { return CPlayerPrefs::GetString(Constants::KEY_REMOTE_ABTEST_CONFIG); }
    static int Group(const char* key) { return ABTestMgr::S()->GetABTestGroup(key); }

    // The next answers of the server.
    void Answer(int status, std::string body)
    {
        // Status and body change under one lock, so a handler cannot send the new status with the
        // old body.
        std::lock_guard lock(m_Lock);
        m_Status = status;
        m_Body = std::move(body);
    }
    void Answer(std::string body) { Answer(200, std::move(body)); }
    std::string Body()
    {
        std::lock_guard lock(m_Lock);
        return m_Body;
    }

    Engine::Debug::Capture m_Log;
    std::mutex m_Lock;
    std::vector<Request> m_Requests; // under m_Lock
    int m_Status = 200;              // under m_Lock
    std::string m_Body;              // under m_Lock
    // Atomic because the handlers poll it outside m_Lock.
    std::atomic<bool> m_Silent{false};
    TestSupport::LoopbackServer m_Server; // last: it stops before the state its handlers use goes
};

// The two answers name different groups, Old in the first launch and New in the second. Group 1 in
// the second launch therefore has to come from the answer saved before it, not from the one just
// fetched.
TEST_F(ABTestRemoteMgrTest, TheFetchIsSignedAndAValidAnswerAppliesFromTheNextLaunch)
{
    Answer(Strategy(Entry("TEST_Fail_Old", "all")));
    Launch();
    ASSERT_EQ(Requests().size(), 1u);
    const Request request = Requests()[0];
    EXPECT_EQ(request.server, "/prod");
    auto param = [&request](const char* key) { return request.params.find(key)->second; };
    ASSERT_EQ(request.params.size(), 5u);
    EXPECT_EQ(param("app_ver"), "100");
    EXPECT_EQ(param("platform"), "android");
    EXPECT_EQ(param("version"), AppUtilities::GetAppVersionName());
    // The signed text is the parameters in key order, joined with "&", with the server's key
    // appended directly and no separator. The timestamp is taken from the request, since its value
    // changes from run to run.
    const std::string signedText =
        "app_ver=100&platform=android&timestamp=" + param("timestamp") + "&version=" + param("version");
    EXPECT_EQ(param("sign"), GameScripts::Core::Utilities::GameUtilities::GetMD5Lower(signedText + kProdKey));
    // Matched only up to the platform, as the timestamp and the signature differ in each run.
    EXPECT_TRUE(
        m_Log.Contains("[ABTest] Api Url = " + m_Server.Url("/prod") + kPath + "?app_ver=100&platform=android"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] init = 78, User = New"));

    // The body is saved exactly as received, not parsed and written out again.
    EXPECT_EQ(Saved(), Body());
    EXPECT_TRUE(m_Log.Contains("[ABTest] 参数校验完成，下次启动后生效 === " + Body()));
    EXPECT_EQ(Group("TEST_Fail"), 2); // the fixed group: the answer waits for the next launch

    Answer(Strategy(Entry("TEST_Fail_New", "all")));
    Launch();
    EXPECT_EQ(Group("TEST_Fail"), 1); // the previous answer, over this launch's fixed group
    EXPECT_TRUE(m_Log.Contains("[ABTest] 处理服务器分组策略: fail layout"));
}

TEST_F(ABTestRemoteMgrTest, AnswersThatAreNotValidLeaveTheSavedStrategyInForce)
{
    // In force, this strategy gives TEST_Fail group 1, while the fixed group is 2, so the group
    // shows whether it was applied.
    const std::string previous = Strategy(Entry("TEST_Fail_Old", "all"));
    struct Case
    {
        int status;
        std::string body;
    };
    // The rows fail in different places: the HTTP status, the code in the body, an empty or
    // missing result, a code that is a string, text that is not JSON, and no text. The last is
    // valid JSON, since spaces may stand between entries; what sets it apart is 300 * 1024 =
    // 307,200 bytes of padding.
    const Case cases[] = {
        {500, previous},
        {404, ""},
        {200, Strategy(Entry("TEST_Fail_New", "all"), 201)},
        {200, R"({"code":200,"st":1,"message":"ok","result":[]})"},
        {200, R"({"code":200,"st":1,"message":"ok"})"},
        {200, R"({"code":"200","result":[{"id":1,"name":"x","config":[]}]})"},
        {200, "<html>gateway</html>"},
        {200, ""},
        {200,
         Strategy(Entry("TEST_Fail_New", "all") + "," + std::string(300 * 1024, ' ') + Entry("TEST_Fail_New", "all"))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 60));
        Answer(c.status, c.body);
        // The first launch meets the bad answer before `previous` is written for this case. The
        // second meets the same answer with `previous` saved, and must neither replace nor clear
        // it.
        Launch();
        CPlayerPrefs::SetString(Constants::KEY_REMOTE_ABTEST_CONFIG, previous);
        Launch();
        EXPECT_EQ(Saved(), previous);
        EXPECT_FALSE(m_Log.Contains("[ABTest] 参数校验完成"));
        EXPECT_EQ(Group("TEST_Fail"), 1);
    }
}

TEST_F(ABTestRemoteMgrTest, ASilentServerIsGivenUpAfterFiveSeconds)
{
    m_Silent = true;
    Engine::World::Reset();
    Engine::TaskScheduler::Install();
    StartStore();
    const auto start = std::chrono::steady_clock::now();
    // The fetch is started directly and not through Launch, so the measured time leaves out the
    // rest of the start-up. The 15 s limit lies above the 8 s bound, so a somewhat late time-out
    // is reported by the bound with its measured value.
    Engine::Task<> fetch = ABTestRemoteMgr::LoadLastConfigs();
    ASSERT_TRUE(Until([&fetch] { return fetch.IsCompleted(); }, 15));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 4.5);
    EXPECT_LT(seconds, 8.0);
    EXPECT_EQ(Saved(), "");
    // Giving up has to end the request as well, not just the task that waits for it.
    EXPECT_EQ(Engine::WebRequest::pendingCount(), 0);
}

TEST_F(ABTestRemoteMgrTest, OnlyADebugBuildWithTheSwitchOnUsesTheDevelopmentServer)
{
    Answer("{}");
    struct Case
    {
        Lumo::AppConfig::APP_MODE mode;
        bool debugServer;
        const char* server;
        const char* key;
    };
    const Case cases[] = {
        {Lumo::AppConfig::APP_MODE::ReleaseMode, true, "/prod", kProdKey},
        {Lumo::AppConfig::APP_MODE::DebugMode, true, "/dev", kDevKey},
        {Lumo::AppConfig::APP_MODE::DebugMode, false, "/prod", kProdKey},
    };
    Engine::World::Reset();
    Engine::TaskScheduler::Install();
    StartStore();
    EXPECT_TRUE(ABTestRemoteMgr::UserDebugServer()); // the default
    // No restart lies between the cases, so the mode and the switch have to be read again at each
    // fetch. Each fetch is awaited before the next, which makes the last recorded request the one
    // of this case.
    for (const Case& c : cases)
    {
        Lumo::AppConfig::S()->appMode = c.mode;
        ABTestRemoteMgr::SetUserDebugServer(c.debugServer);
        Engine::Task<> fetch = ABTestRemoteMgr::LoadLastConfigs();
        ASSERT_TRUE(Until([&fetch] { return fetch.IsCompleted(); }));
        const Request request = Requests().back();
        EXPECT_EQ(request.server, c.server);
        std::string signedText;
        // The multimap iterates in key order, which is the order of signing. The signature itself
        // is left out, because it is computed from the others.
        for (const auto& [key, value] : request.params)
            if (key != "sign")
                signedText += (signedText.empty() ? "" : "&") + key + "=" + value;
        EXPECT_EQ(request.params.find("sign")->second,
                  GameScripts::Core::Utilities::GameUtilities::GetMD5Lower(signedText + c.key));
    }
}

TEST_F(ABTestRemoteMgrTest, TheSavedStrategyIsAppliedByLabelCountryAndUserType)
{
    // An empty object has neither code nor result and does not replace what is saved. The strategy
    // written by hand below thus lasts through both later launches.
    Answer("{}");
    Launch(100, "DE"); // a first launch makes the install New
    // Null tests, null entries, an empty config and an entry without a label stand before or
    // between good entries, so one that stopped the loop would show in the groups below. The order
    // matters for TEST_Mahjong_Landscape, where two entries match.
    const std::string strategy =
        R"({"code":200,"st":1,"message":"","result":[null,{"id":1,"name":"empty","config":[]},{"id":2,"name":"mix","config":[)" +
        Entry("TEST_Unknown_Label", "all") + "," + R"({"id":9,"usertype":"all"},null,)" +
        Entry("TEST_Voice_BGM_Test", "new", "", R"("DE","FR")") + "," +
        Entry("TEST_Mahjong_Skin_Test1", "new", R"("US")") + "," + Entry("TEST_Voice_Crush_Test1", "old") + "," +
        Entry("TEST_Voice_Eliminate_Test1", "") + "," + Entry("TEST_Voice_Win_Dev_Test1", "NeW", R"("FR","DE")") + "," +
        Entry("TEST_Mahjong_Landscape_Normal", "ALL") + "," + Entry("TEST_Mahjong_Landscape_Test3", "all") + "]}]}";
    CPlayerPrefs::SetString(Constants::KEY_REMOTE_ABTEST_CONFIG, strategy);
    // The same version code keeps the install New. The lower-case country must still match "DE",
    // and the log shows it in upper case.
    Launch(100, "de");

    EXPECT_TRUE(m_Log.Contains("[ABTest] 处理服务器分组策略: mix"));
    EXPECT_FALSE(m_Log.Contains("[ABTest] 处理服务器分组策略: empty"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] 不支持的标签 = TEST_Unknown_Label"));
    // Contains would be satisfied by the TEST_Unknown_Label line above, which starts with the same
    // text.
    EXPECT_TRUE(HasLine("[ABTest] 不支持的标签 = ")); // the entry without a label
    EXPECT_TRUE(m_Log.Contains("[ABTest] 排除的国家, Group = TEST_Voice_BGM_Test, country = DE"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] 不包含该国家, Group = TEST_Mahjong_Skin_Test1, country = DE"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] 用户类型参数不匹配, Group = TEST_Voice_Crush_Test1, UserType = New"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] 用户类型参数不匹配, Group = TEST_Voice_Eliminate_Test1, UserType = New"));
    EXPECT_TRUE(m_Log.Contains("[ABTest] 服务器策略: " + Entry("TEST_Voice_Win_Dev_Test1", "NeW", R"("FR","DE")")));

    EXPECT_EQ(Group("TEST_Voice_BGM"), 1);         // excluded: the fixed group stays
    EXPECT_EQ(Group("TEST_Mahjong_Skin"), 1);      // not included
    EXPECT_EQ(Group("TEST_Voice_Crush"), 3);       // old users only
    EXPECT_EQ(Group("TEST_Voice_Eliminate"), 3);   // no user type matches nobody
    EXPECT_EQ(Group("TEST_Voice_Win_V2"), 1);      // included, new, in any case
    EXPECT_EQ(Group("TEST_Mahjong_Landscape"), 4); // "ALL" matches, and the last match wins
    EXPECT_EQ(CPlayerPrefs::GetInt("TEST_Mahjong_Landscape"), 4);

    // Only the user type changes here, and two groups move. TEST_Voice_Crush goes from 3 to 2 as
    // its "old" entry now matches; TEST_Voice_Win_V2 goes from 1 back to its fixed 2, so a group
    // set by the strategy does not outlast the launch in which it matched.
    Launch(101, "DE"); // an update: now an old install
    EXPECT_EQ(Group("TEST_Voice_Crush"), 2);
    EXPECT_EQ(Group("TEST_Voice_Win_V2"), 2);
    EXPECT_TRUE(m_Log.Contains("[ABTest] 用户类型参数不匹配, Group = TEST_Voice_Win_Dev_Test1, UserType = Old"));
}

TEST(ABTestRemoteMgrRules, UserTypesAndValidity)
{
    // The value for all users, 3, equals 1 | 2, the values for new and old. Unknown or empty text
    // gives 0, and upper or lower case makes no difference.
    EXPECT_EQ(ABTestRemoteMgr::FormatUserType("new"), 1);
    EXPECT_EQ(ABTestRemoteMgr::FormatUserType("OLD"), 2);
    EXPECT_EQ(ABTestRemoteMgr::FormatUserType("All"), 3);
    EXPECT_EQ(ABTestRemoteMgr::FormatUserType(""), 0);
    EXPECT_EQ(ABTestRemoteMgr::FormatUserType("everyone"), 0);
    EXPECT_TRUE(ABTestRemoteMgr::FormatToConfig(Strategy(Entry("TEST_Fail_Old", "all"))));
    // A null element is enough for a result that is not empty, and neither missing fields such as
    // "st" nor unknown ones count against the answer. The last check is valid JSON that is not an
    // object.
    EXPECT_TRUE(ABTestRemoteMgr::FormatToConfig(R"({"code":200,"result":[null],"extra":{"kept":true}})"));
    EXPECT_FALSE(ABTestRemoteMgr::FormatToConfig("null"));
}

} // namespace
