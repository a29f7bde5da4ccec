// The resource update end to end: a loopback server holds a newer build of the bundles (written by the bundle
// packer), the game checks, downloads, verifies and stages it, and after a restart loads the new bundle. Each
// failure leaves the installed game loading its previous bundle.
#include "BundlePacker.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateInstaller.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateRecord.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace
{

using namespace Lumo;
using namespace std::chrono_literals;

// Ways in which Serve spoils its answer for the bundle file. The table and the archive are served
// unchanged whichever value is set.
enum class Fault
{
    None,
    BadDigest,
    Truncated,
    Stall,
    Missing,
};

// Plays both sides of an update: m_Files is what the server offers, and the package and data
// folders under m_Root are the installed game. A usual test changes one side, calls RunUpdate,
// then Restart, and reads the asset version to see which bundle is in use. Version 1 is the
// shipped bundle and version 2 the one on the server.
class HotUpdateTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        m_Server.server().Get("/(.*)",
                              [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        // The server has to run before the settings are written, because its address goes into
        // them.
        m_Server.Start();
        WriteSettings(m_Server.Url("/"), "");
        Pack({{"greeting/hello.json", R"({"v":1})"}}, PackagePath(""));
        // The first start loads the shipped bundle, which proves that version 1 works before a
        // test tries to replace it.
        Restart();
        ASSERT_EQ(Hello(), R"({"v":1})");
        // The server's build is newer: another hello and a new asset in the same bundle.
        Pack({{"greeting/hello.json", R"({"v":2})"}, {"greeting/fresh.txt", "fresh"}}, (m_Root / "server").string());
        // The keys are request paths without the leading slash, which is how the route's pattern
        // captures them.
        m_Files["export_tables/greeting/asset_bindle_config.bin"] =
            Read(m_Root / "server/export_tables/greeting/asset_bindle_config.bin");
        m_Files["export_bundles/greeting"] = Read(m_Root / "server/export_bundles/greeting");
    }

    void TearDown() override
    {
        // Stopping also releases a handler that is still holding a stalled answer, before the
        // folders are cleaned up.
        m_Server.Stop();
        ResTest::TearDown();
    }

    // Callers restart the game after writing so that the new settings apply. The short times keep
    // the tests quick: a download counts as stalled after 1.5 seconds and a retry follows after
    // 0.1. The addresses are placed in the JSON without escaping, so they must not contain quotes
    // or backslashes.
    void WriteSettings(const std::string& resUrl, const std::string& zipUrl, bool allowLoopback = true) const
    {
        WriteText(PackagePath("Resources/Config/BuildSettings.json"),
                  R"({"HotUpdate": {"ResWebUrl": ")" + resUrl + R"(", "ZipWebUrl": ")" + zipUrl +
                      R"(", "AllowLoopbackHttp": )" + (allowLoopback ? "true" : "false") +
                      R"(, "StallSeconds": "1.5", "RetrySeconds": "0.1"}})");
    }

    // Packs folders of files (first path part: the bundle) into `out` the way the build does.
    void Pack(const std::map<std::string, std::string>& files, const std::string& out)
    {
        // A new folder for each call keeps files of an earlier pack out of the next bundle.
        const std::filesystem::path source = m_Root / ("source" + std::to_string(m_Packs++));
        for (const auto& [path, text] : files)
            WriteText((source / path).string(), text);
        AssetPack::BundlePacker packer;
        ASSERT_TRUE(packer.AddBundlesIn(source));
        ASSERT_TRUE(packer.Write(out));
    }

    // Reads the raw bytes. A file that cannot be opened gives an empty string rather than an
    // error, so comparisons need another side that is known to have content.
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs on a server thread. The file and the fault are copied under the lock, and the answer is
    // built after it is released, so a stalled answer does not block Requests() or other handlers.
    void Serve(const httplib::Request& req, httplib::Response& res)
    {
        std::string path = req.matches[1];
        std::string body;
        Fault fault = Fault::None;
        {
            std::lock_guard lock(m_Mutex);
            // Recorded before the lookup, so requests for unknown paths are listed too. The part
            // after '|' is the Range header and is empty for a download from the start.
            m_Requests.push_back(path + "|" + req.get_header_value("Range"));
            auto found = m_Files.find(path);
            if (found == m_Files.end())
            {
                res.status = 404;
                return;
            }
            body = found->second;
            // The fault applies to the bundle alone. The table still arrives intact, so the check
            // succeeds and the failure falls in the download that follows.
            if (path == "export_bundles/greeting")
                fault = m_Fault.load();
        }
        if (fault == Fault::Missing)
            res.status = 404;
        else if (fault == Fault::BadDigest)
            res.set_content(body.substr(0, body.size() - 1) + static_cast<char>(body.back() ^ 1),
                            "application/octet-stream");
        else if (fault == Fault::Truncated || fault == Fault::Stall)
            // The declared length, then half the body; a truncated answer closes the connection, a stalled one
            // sends nothing more until the server stops.
            res.set_content_provider(body.size(), "application/octet-stream",
                                     [this, body, fault](size_t offset, size_t, httplib::DataSink& sink)
                                     {
                                         // The library calls the provider again with the offset
                                         // reached so far. For a body of 101 bytes the first call
                                         // sends 50, and the next one, at offset 50, ends up here.
                                         if (offset >= body.size() / 2)
                                         {
                                             // The wait also ends when the fault is changed, so
                                             // SetFault frees a handler that is stalled at that
                                             // moment. Returning false then breaks off the answer.
                                             while (fault == Fault::Stall && m_Fault.load() == Fault::Stall &&
                                                    !m_Server.stopping())
                                                 std::this_thread::sleep_for(5ms);
                                             return false;
                                         }
                                         return sink.write(body.data() + offset, body.size() / 2 - offset);
                                     });
        else
            res.set_content(body, "application/octet-stream");
    }

    // Takes effect on the next bundle request and also releases an answer that is already
    // stalling.
    void SetFault(Fault fault) { m_Fault.store(fault); }

    // Returns a copy taken under the lock, because server threads may append while the test
    // inspects the list.
    std::vector<std::string> Requests()
    {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }

    // A new run of the game on the same data folder: the asset-bundle table is read again.
    void Restart()
    {
        // The reset clears the running world, so the engine components must be registered again
        // before Init. Files on disk stay, and a staged update is installed on this path.
        Engine::World::Reset();
        Engine::RegisterEngineComponents();
        ResMgr::S()->Init();
    }

    // Gives an empty string when the asset is not found, so a missing asset and an empty one look
    // the same. The text is copied before the loader is recycled, since that may release the asset
    // that owns it.
    std::string Asset(const std::string& name)
    {
        std::shared_ptr<ResLoader> loader = ResLoader::Allocate("test");
        auto* asset = dynamic_cast<Engine::TextAsset*>(loader->LoadSync(name));
        std::string text = asset ? std::string(asset->text()) : "";
        loader->Recycle2Cache();
        return text;
    }
    std::string Hello() { return Asset("hello"); }

    // Runs the configured update until every package was checked and the updates (and their retries) ended.
    void RunUpdate()
    {
        // The handlers are added to the current manager, and each use in these tests follows a
        // Restart. The wait expects exactly one check, for the single package "greeting". A
        // pending retry does not count as updating, so after a failed attempt this returns with
        // one result.
        ResUpdateMgr* mgr = ResUpdateMgr::S();
        m_Checked = 0;
        m_Results.clear();
        mgr->onCheckResult += [this](const std::string&, bool) { ++m_Checked; };
        mgr->onUpdateResult += [this](const std::string&, bool result) { m_Results.push_back(result); };
        mgr->StartConfiguredUpdate();
        ASSERT_TRUE(StepUntil([&] { return m_Checked == 1 && !mgr->isUpdateing(); }));
    }

    // `results` is the total since RunUpdate began, including the first attempt, not the number of
    // retries.
    void WaitForRetries(size_t results)
    {
        ASSERT_TRUE(StepUntil([&] { return m_Results.size() >= results && !ResUpdateMgr::S()->isUpdateing(); }));
    }

    TestSupport::LoopbackServer m_Server;
    // Guards m_Files and m_Requests inside Serve, which runs on server threads.
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Files;
    std::vector<std::string> m_Requests;
    // Atomic because a stalled handler polls it without holding the mutex.
    std::atomic<Fault> m_Fault{Fault::None};
    int m_Packs = 0;
    int m_Checked = 0;
    // One entry for each finished update attempt, in order: false for a failure, true for a
    // success.
    std::vector<bool> m_Results;
};

TEST_F(HotUpdateTest, ANewerBundleIsDownloadedVerifiedAndLoadedAfterTheRestart)
{
    Engine::Debug::Capture log;
    RunUpdate();
    ASSERT_EQ(m_Results, std::vector<bool>{true});
    EXPECT_EQ(ResUpdateMgr::S()->needUpdateFileCount(), 0);
    EXPECT_TRUE(log.Contains("[ResUpdate] greeting: 1 bundles to update"));
    EXPECT_TRUE(log.Contains("[ResUpdate] greeting: 1 bundles verified, installed at the next start"));
    // Nothing in use changes in this run.
    EXPECT_EQ(Hello(), R"({"v":1})");
    // The new bundle is still only in the staging folder, so the files the running game has loaded
    // are not replaced under it.
    EXPECT_FALSE(std::filesystem::exists(DataPath("Res/export_bundles/greeting")));

    // This start moves the staged files into place before assets are loaded, which is why version
    // 2 and the added asset appear together.
    Restart();
    EXPECT_EQ(Hello(), R"({"v":2})");
    EXPECT_EQ(Asset("fresh"), "fresh");
    EXPECT_EQ(Read(DataPath("Res/export_bundles/greeting")), m_Files["export_bundles/greeting"]);
    // A staging folder left behind would be taken for an install still to be done.
    EXPECT_FALSE(std::filesystem::exists(ResUpdateInstaller::StagingFolder("greeting")));
    std::vector<ResUpdateRecord::RecordCell> record = ResUpdateRecord::Load();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].name, "greeting");
    // The record stores the size of the installed bundle, compared here with the bytes the server
    // offered.
    EXPECT_EQ(record[0].fileSize, static_cast<int32_t>(m_Files["export_bundles/greeting"].size()));

    // The next check finds the installed bundle current.
    log.Clear();
    RunUpdate();
    EXPECT_TRUE(log.Contains("[ResUpdate] greeting: 0 bundles to update"));
}

TEST_F(HotUpdateTest, EachFailedDownloadLeavesThePreviousBundleInUseAndLogsItsLine)
{
    struct Case
    {
        Fault fault;
        const char* line;
    };
    const Case cases[] = {
        {Fault::BadDigest, "HttpDownloaderMgr: CheckLocalFile fail"},
        {Fault::Truncated, "ResDownloader: Downloading Error:"},
        {Fault::Stall, "HttpDownloaderMgr: Time-Out"},
        {Fault::Missing, "HttpDownloaderMgr: status code:404"},
    };
    for (const Case& c : cases)
    {
        // The trace shows the enum's number: 1 is BadDigest and 4 is Missing.
        SCOPED_TRACE(static_cast<int>(c.fault));
        // A partial file from the previous case would let the next download continue from it
        // instead of starting fresh.
        std::filesystem::remove_all(DataPath("Download"));
        Restart();
        SetFault(c.fault);
        Engine::Debug::Capture log;
        RunUpdate();
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.line));
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Update Res Failed:greeting greeting"));
        EXPECT_EQ(m_Results, std::vector<bool>{false});
        // Nothing may be waiting for installation after a failure, otherwise the restart below
        // could put an incomplete bundle in place.
        EXPECT_FALSE(ResUpdateInstaller::HasPending("greeting"));
        Restart();
        EXPECT_EQ(Hello(), R"({"v":1})");
        ResUpdateMgr::S()->Clear();
    }
}

TEST_F(HotUpdateTest, AStalledDownloadIsRetriedAndContinuedFromItsPartialFile)
{
    SetFault(Fault::Stall);
    Engine::Debug::Capture log;
    RunUpdate();
    // The first attempt has timed out and its retry is still waiting, which leaves time to repair
    // the server.
    ASSERT_EQ(m_Results, std::vector<bool>{false});
    SetFault(Fault::None); // the server recovers before the retry
    WaitForRetries(2);
    EXPECT_EQ(m_Results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(log.Contains("## Try Start Update Failed Res."));
    const size_t half = m_Files["export_bundles/greeting"].size() / 2;
    const std::vector<std::string> requests = Requests();
    // The stalled answer sent size / 2 bytes, and the retry asks for the rest. For a bundle of
    // 1001 bytes, 500 had arrived, so the request carries "bytes=500-". The division here must
    // match the one in Serve.
    EXPECT_EQ(requests.back(), "export_bundles/greeting|bytes=" + std::to_string(half) + "-");
    Restart();
    // Loading version 2 shows that the two parts were joined into a correct bundle.
    EXPECT_EQ(Hello(), R"({"v":2})");
}

TEST_F(HotUpdateTest, AFailingUpdateIsRetriedABoundedNumberOfTimes)
{
    SetFault(Fault::Missing);
    RunUpdate();
    // One first attempt plus kMaxRetries further ones.
    WaitForRetries(1 + ResUpdateConfig::kMaxRetries);
    // Three more retry delays pass without another try.
    EXPECT_FALSE(StepUntil([&] { return m_Results.size() > 1 + ResUpdateConfig::kMaxRetries; }, 300ms));
    EXPECT_EQ(m_Results, std::vector<bool>(1 + ResUpdateConfig::kMaxRetries, false));
}

TEST_F(HotUpdateTest, AHostileTableNamingAPathOutsideTheDataFolderIsRefusedBeforeAnyFileIsWritten)
{
    // The bundle name climbs two folders up, so joining it to a target folder would leave the data
    // folder.
    BundleDesc hostile{"../../outside", {"hello"}};
    hostile.md5 = "0";
    // A build time of 2 to the power of 60 makes the entry newer than the installed bundle, so it
    // cannot be passed over merely as out of date.
    hostile.buildTime = 1LL << 60;
    WriteTable((m_Root / "hostile.bin").string(), "greeting", 1LL << 60, {hostile});
    m_Files["export_tables/greeting/asset_bindle_config.bin"] = Read(m_Root / "hostile.bin");
    // The file is on offer, so a request for it would succeed. Its absence on disk therefore comes
    // from the refusal and not from a 404.
    m_Files["../../outside"] = "evil";
    Engine::Debug::Capture log;
    RunUpdate();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Update Res Failed:greeting remote abConfig is not a table"));
    EXPECT_EQ(ResUpdateMgr::S()->needUpdateFileCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_Root / "outside"));
    EXPECT_FALSE(std::filesystem::exists(DataPath("outside")));
    // The table is refused as a whole before downloads are planned, so the outside path is never
    // even requested.
    for (const std::string& request : Requests())
        EXPECT_EQ(request.find("outside"), std::string::npos) << request;
    Restart();
    EXPECT_EQ(Hello(), R"({"v":1})");
}

TEST_F(HotUpdateTest, TheArchiveRoadUnpacksVerifiesAndInstallsTheBundles)
{
    // The entry in the archive carries the bundle's name, which is how the unpacked file is
    // matched to the table.
    TestSupport::WriteZip((m_Root / "greeting.zip").string(), {{"greeting", m_Files["export_bundles/greeting"]}});
    m_Files["zips/greeting.zip"] = Read(m_Root / "greeting.zip");
    // The first address still supplies the table; a non-empty second one makes the update fetch
    // the archive in place of the single bundle.
    WriteSettings(m_Server.Url("/"), m_Server.Url("/zips/"));
    Restart();
    RunUpdate();
    ASSERT_EQ(m_Results, std::vector<bool>{true});
    Restart();
    EXPECT_EQ(Hello(), R"({"v":2})");
}

TEST_F(HotUpdateTest, AnArchiveWithAnEntryOutsideItsFolderIsRefusedWhole)
{
    // The first entry is a good bundle and the second points outside the folder, which shows that
    // one bad entry rejects the good one as well.
    TestSupport::WriteZip((m_Root / "greeting.zip").string(),
                          {{"greeting", m_Files["export_bundles/greeting"]}, {"../../escaped", "evil"}});
    m_Files["zips/greeting.zip"] = Read(m_Root / "greeting.zip");
    WriteSettings(m_Server.Url("/"), m_Server.Url("/zips/"));
    Restart();
    Engine::Debug::Capture log;
    RunUpdate();
    EXPECT_EQ(m_Results.front(), false);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "CheckLocalFile fail"));
    // Even the valid entry must not reach the staging folder, or the next start could install from
    // a refused archive.
    EXPECT_FALSE(std::filesystem::exists(ResUpdateInstaller::StagingFolder("greeting") + "export_bundles/greeting"));
    ResUpdateMgr::S()->Clear();
    Restart();
    EXPECT_EQ(Hello(), R"({"v":1})");
    EXPECT_FALSE(std::filesystem::exists(DataPath("escaped")));
}

TEST_F(HotUpdateTest, OnlyHttpsIsFetchedExceptLoopbackUnderTheTestSetting)
{
    // Both addresses are empty, but loopback stays allowed through the default argument, so the
    // rule for addresses can be checked without an update.
    WriteSettings("", "");
    Restart();
    EXPECT_TRUE(ResUpdateConfig::IsAllowedUrl("https://cdn.example/x"));
    EXPECT_TRUE(ResUpdateConfig::IsAllowedUrl("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(ResUpdateConfig::IsAllowedUrl("http://localhost/x"));
    EXPECT_FALSE(ResUpdateConfig::IsAllowedUrl("http://cdn.example/x"));
    // The host has to match as a whole: this one only begins with the loopback address and belongs
    // to another domain.
    EXPECT_FALSE(ResUpdateConfig::IsAllowedUrl("http://127.0.0.1.evil.example/x"));
    // User information before the host is refused even though the host itself is loopback.
    EXPECT_FALSE(ResUpdateConfig::IsAllowedUrl("http://user@127.0.0.1/x"));
    EXPECT_FALSE(ResUpdateConfig::IsAllowedUrl("file:///etc/passwd"));
    // No server: nothing is checked.
    Engine::Debug::Capture log;
    ResUpdateMgr::S()->StartConfiguredUpdate();
    Frame();
    EXPECT_TRUE(Requests().empty());

    // With the exception switched off, the server's own plain http address is refused. RunUpdate
    // still finishes, because the refusal is reported as a check result.
    WriteSettings(m_Server.Url("/"), "", false);
    Restart();
    EXPECT_FALSE(ResUpdateConfig::IsAllowedUrl("http://127.0.0.1:8080/x"));
    RunUpdate();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "refused an address that is not https"));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(HotUpdateTest, AnInstallInterruptedAtTheStartIsFinishedByTheNextStart)
{
    RunUpdate();
    ASSERT_EQ(m_Results, std::vector<bool>{true});
    // The first start after the update moved the bundle and stopped before the table.
    const std::string staging = ResUpdateInstaller::StagingFolder("greeting");
    // A rename does not create missing parent folders, so the target folder has to exist first.
    std::filesystem::create_directories(DataPath("Res/export_bundles"));
    std::filesystem::rename(staging + "export_bundles/greeting", DataPath("Res/export_bundles/greeting"));
    // The journal still lists the bundle, whose staged file is gone and whose target exists. The
    // install must treat that step as done and go on to the table.
    Restart();
    EXPECT_EQ(Hello(), R"({"v":2})");
    EXPECT_TRUE(std::filesystem::exists(DataPath("Res/export_tables/greeting/asset_bindle_config.bin")));
}

TEST_F(HotUpdateTest, ADamagedInstallJournalIsDroppedAndThePreviousBundlesStay)
{
    RunUpdate();
    ASSERT_EQ(m_Results, std::vector<bool>{true});
    const std::string journal = ResUpdateInstaller::StagingFolder("greeting") + ResUpdateInstaller::kJournalName;
    // The valid journal lines are kept and one naming a path outside the data folder is added.
    // That single line discards the whole journal, so none of the staged files are installed.
    WriteText(journal, Read(journal) + "M\t../../outside\texport_bundles/greeting\n");
    Engine::Debug::Capture log;
    Restart();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[ResUpdate] dropped a damaged install journal"));
    EXPECT_EQ(Hello(), R"({"v":1})");
    // Removing the staging folder keeps the damaged journal from being met again at each later
    // start.
    EXPECT_FALSE(std::filesystem::exists(ResUpdateInstaller::StagingFolder("greeting")));
}

} // namespace

namespace
{

// A line is name, digest, build time and size, split at the last three colons because a name may
// contain colons itself. "ui/a:b:AB12:7:100" thus gives the name "ui/a:b", digest AB12, time 7 and
// size 100.
TEST_F(ResTest, TheUpdateRecordSplitsAtTheLastColonsAndSkipsBadLines)
{
    WriteText(Lumo::ResUpdateRecord::recordPath(), "ui/a:b:AB12:7:100\n"
                                                   "ui/a:CD34:8:200\n"
                                                   "../escape:EF:1:1\n"
                                                   "broken line\n"
                                                   "ui/c:GH:x:1\n"
                                                   "ui/d:IJ:9:300\n");
    Engine::Debug::Capture log;
    const std::vector<Lumo::ResUpdateRecord::RecordCell> cells = Lumo::ResUpdateRecord::Load();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].name, "ui/a:b");
    EXPECT_EQ(cells[0].md5, "AB12");
    EXPECT_EQ(cells[1].name, "ui/a");
    EXPECT_EQ(cells[1].buildTime, 8);
    EXPECT_EQ(cells[2].name, "ui/d");
    EXPECT_EQ(cells[2].fileSize, 300);
    // One warning for each skipped line: the name that climbs out of its folder, the line without
    // fields and the build time "x" that is not a number.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 3);

    ASSERT_TRUE(Lumo::ResUpdateRecord::Append({{"ui/a", "FF", 9, 5}}));
    const std::vector<Lumo::ResUpdateRecord::RecordCell> later = Lumo::ResUpdateRecord::Load();
    EXPECT_EQ(later.back().name, "ui/a");
    EXPECT_EQ(later.back().md5, "FF"); // the last line of a bundle wins
    // The appended line replaces the earlier "ui/a" instead of adding a fourth cell, and its cell
    // now stands at the end.
    EXPECT_EQ(later.size(), 3u);
}

} // namespace
