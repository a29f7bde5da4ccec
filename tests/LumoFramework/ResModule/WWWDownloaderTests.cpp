// The in-memory downloader against a loopback server: a file fetched whole and moved into place, and each way a
// download fails leaving no file behind, with its line.
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/HttpDownloaderMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/WWWDownloader.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

using namespace Lumo;
using namespace std::chrono_literals;

// Serves a few fixed routes from a local server and runs downloads against them by stepping
// frames. The server belongs to the fixture and is stopped before the base fixture is torn down.
class WWWDownloaderTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        // The server speaks plain http, which is refused unless loopback addresses are allowed.
        // The half-second stall limit lets the "/stall" case time out well within the wait in
        // Download.
        WriteText(PackagePath("Resources/Config/BuildSettings.json"),
                  R"({"HotUpdate": {"AllowLoopbackHttp": true, "StallSeconds": "0.5"}})");
        httplib::Server& s = m_Server.server();
        // Exactly ten bytes, so an expected size of 10 fits and 11 does not.
        s.Get("/table.bin", [](const httplib::Request&, httplib::Response& res)
              { res.set_content("0123456789", "application/octet-stream"); });
        s.Get("/empty",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("", "application/octet-stream"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Get("/stall",
              [this](const httplib::Request&, httplib::Response& res)
              {
                  // No answer is sent while the server runs, so the client has to give up by
                  // itself. Polling stopping() lets the handler return once the server is being
                  // stopped; otherwise its thread would stay in this loop.
                  while (!m_Server.stopping())
                      std::this_thread::sleep_for(1ms);
                  res.set_content("late", "text/plain");
              });
        m_Server.Start();
    }

    void TearDown() override
    {
        m_Server.Stop();
        ResTest::TearDown();
    }

    static void WriteText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }

    // Runs one download to its end (at most about five seconds of real time).
    bool Download(const std::string& path, int64_t size, OnDownloadValidCheck checker = {})
    {
        // One test calls this several times on the same fixture, so the outcome of the previous
        // download must not show through.
        m_Finished.clear();
        m_Error.clear();
        bool done = false;
        // The result says only whether the task was accepted. How the download ended is found in
        // m_Finished or m_Error, one of which is set by the callback that ends the wait.
        const bool added = WWWDownloader::S()->AddDownloadTask(
            m_Server.Url(path), DataPath("dl/table.bin"), size,
            [this](int64_t, int64_t downloaded) { m_Progress = downloaded; },
            [&](const std::string& error)
            {
                m_Error = error;
                done = true;
            },
            [&](const std::string& local)
            {
                m_Finished = local;
                done = true;
            },
            {}, std::move(checker), true);
        // A refused task leaves nothing to wait for, so the loop is skipped. Each turn runs one
        // frame and then sleeps, which gives the server's thread real time to answer.
        for (int i = 0; added && !done && i < 1000; ++i)
        {
            Engine::Player::Step(1.0f / 60);
            std::this_thread::sleep_for(5ms);
        }
        return added;
    }

    bool LocalExists() const { return std::filesystem::exists(DataPath("dl/table.bin")); }
    // While a download is under way its data has this name, the destination plus ".temp".
    bool TempExists() const { return std::filesystem::exists(DataPath("dl/table.bin.temp")); }

    TestSupport::LoopbackServer m_Server;
    std::string m_Finished;
    std::string m_Error;
    int64_t m_Progress = 0;
};

TEST_F(WWWDownloaderTest, AFileIsFetchedWholeAndMovedIntoPlace)
{
    // The checker doubles as a test of its argument. It accepts only the temporary name, so if it
    // were given the final path the download would be rejected and m_Finished would stay empty.
    ASSERT_TRUE(Download("/table.bin", 10, [](const std::string& temp) { return temp.ends_with(".temp"); }));
    EXPECT_EQ(m_Finished, DataPath("dl/table.bin"));
    std::ifstream file(DataPath("dl/table.bin"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "0123456789");
    EXPECT_FALSE(TempExists());
    // The last progress report carries the full size.
    EXPECT_EQ(m_Progress, 10);
    EXPECT_FALSE(WWWDownloader::S()->isBusy());
    // The same object as the resumable downloader.
    EXPECT_EQ(WWWDownloader::S()->gameObject(), HttpDownloaderMgr::S()->gameObject());
    EXPECT_EQ(WWWDownloader::S()->gameObject()->name(), "HttpDownloader");
}

TEST_F(WWWDownloaderTest, EachFailureLeavesNoFileAndSaysWhy)
{
    struct Case
    {
        std::string path;
        int64_t size;
        bool checkerAccepts;
        std::string error;
        std::string line;
    };
    // Failures of the request itself are logged with the "WWW Errors:" prefix, while a body that
    // arrived but was rejected is logged without it. "/empty" expects size 0 and still fails, so
    // an empty body is refused even when the sizes agree.
    const std::vector<Case> cases = {
        {"/missing", 0, true, "HTTP/1.1 404 Not Found", "WWW Errors:HTTP/1.1 404 Not Found"},
        {"/empty", 0, true, "Raw Data Invalid.", "Raw Data Invalid."},
        {"/table.bin", 11, true, "Raw Data Invalid.", "Raw Data Invalid."},  // truncated
        {"/table.bin", 10, false, "Raw Data Invalid.", "Raw Data Invalid."}, // bad digest
        {"/stall", 0, true, "TimeOut", "WWW Errors:TimeOut"},
    };
    for (const Case& c : cases)
    {
        Engine::Debug::Capture log;
        ASSERT_TRUE(Download(c.path, c.size, [&](const std::string&) { return c.checkerAccepts; })) << c.path;
        EXPECT_EQ(m_Error, c.error) << c.path;
        EXPECT_TRUE(m_Finished.empty()) << c.path;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.line)) << c.path;
        // Both names are checked: a rejected body must neither reach the destination nor stay
        // behind as a temporary file.
        EXPECT_FALSE(LocalExists()) << c.path;
        EXPECT_FALSE(TempExists()) << c.path;
    }
}

TEST_F(WWWDownloaderTest, OneTaskAtATimeAndOnlyAllowedAddresses)
{
    Engine::Debug::Capture log;
    EXPECT_FALSE(
        WWWDownloader::S()->AddDownloadTask("http://example.com/x", DataPath("x"), 0, {}, {}, {}, {}, {}, true));
    EXPECT_TRUE(log.Contains("WWWDownloader refused an address that is not https: http://example.com/x"));
    // Accepted although the call before was refused, so a refusal does not occupy the single slot.
    // "/stall" then holds that slot, which makes the next refusal certain instead of a matter of
    // timing.
    EXPECT_TRUE(
        WWWDownloader::S()->AddDownloadTask(m_Server.Url("/stall"), DataPath("x"), 0, {}, {}, {}, {}, {}, true));
    EXPECT_FALSE(
        WWWDownloader::S()->AddDownloadTask(m_Server.Url("/table.bin"), DataPath("y"), 0, {}, {}, {}, {}, {}, true));
    EXPECT_TRUE(log.Contains("WWWDownloader is busy!"));
    // A cancelled task calls nothing back; its aborted request still ends before the test does.
    WWWDownloader::S()->Cancel();
    // The slot is free at once, even if the aborted request is still pending.
    EXPECT_FALSE(WWWDownloader::S()->isBusy());
    // Waits at most 200 turns of 5 ms, about one second.
    for (int i = 0; i < 200 && Engine::WebRequest::pendingCount() > 0; ++i)
    {
        Engine::Player::Step(1.0f / 60);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(Engine::WebRequest::pendingCount(), 0);
}

} // namespace
