/*
 * Extracts small archives with ZipMgr, both from a file on a worker and from bytes in memory. For
 * the worker route the tests start an extraction, step frames until no worker is left and then
 * look at what the callbacks recorded. The in-memory calls return their result directly, so they
 * need no frames. Files on disk are checked afterwards in the fixture's data folder.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ZipMgr.h"
#include "ResFixture.h"

using Lumo::ZipMgr;

namespace
{

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, because the iterator of a failed stream equals the end iterator.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class ZipMgrTest : public ResTest
{
protected:
    // The callbacks hold a reference to this, so it has to outlive the extraction. The tests
    // ensure that by waiting for the worker count to reach zero.
    struct Record
    {
        std::vector<float> progress;
        int finished = 0;
        int errors = 0;
        std::string error;
    };

    void Start(const std::string& zip, Record& record)
    {
        ZipMgr::S()->UnZip(
            zip, DataPath("out"), [&record](const std::string&, const std::string&) { ++record.finished; },
            [&record](const std::string&, const std::string&, const std::string& message)
            {
                ++record.errors;
                record.error = message;
            },
            [&record](const std::string&, const std::string&, float percent) { record.progress.push_back(percent); });
    }
};

TEST_F(ZipMgrTest, AnArchiveIsExtractedOnAWorkerWithProgressThenOneFinish)
{
    // The name that ends in a slash is a folder entry.
    TestSupport::WriteZip(DataPath("a.zip"), {{"one.txt", "1"}, {"dir/two.txt", "22"}, {"empty/", ""}, {"x.txt", "3"}});
    Record record;
    Start(DataPath("a.zip"), record);
    ASSERT_TRUE(StepUntil([] { return ZipMgr::S()->workerCount() == 0; }));
    EXPECT_EQ(record.finished, 1);
    EXPECT_EQ(record.errors, 0);
    ASSERT_FALSE(record.progress.empty());
    // Progress may repeat a value but never goes back.
    EXPECT_TRUE(std::is_sorted(record.progress.begin(), record.progress.end()));
    // Three files of four entries (one is a folder).
    EXPECT_FLOAT_EQ(record.progress.back(), 0.75f);
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("out/empty")));
    EXPECT_EQ(ReadBytes(DataPath("out/dir/two.txt")).size(), 2u);
    // A few more frames would bring out a second finish call.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(record.finished, 1);
}

TEST_F(ZipMgrTest, AOneFileArchiveReportsItsBytes)
{
    // With one entry, counting entries could not show steps in between; here the progress follows
    // the bytes and ends at 1.
    TestSupport::WriteZip(DataPath("big.zip"), {{"big.bin", std::string(200000, 'b')}});
    Record record;
    Start(DataPath("big.zip"), record);
    ASSERT_TRUE(StepUntil([] { return ZipMgr::S()->workerCount() == 0; }));
    EXPECT_EQ(record.finished, 1);
    EXPECT_FLOAT_EQ(record.progress.back(), 1.0f);
}

TEST_F(ZipMgrTest, AFailedExtractionCallsOnlyTheErrorCallbackOnce)
{
    Engine::Debug::Capture capture;
    Record record;
    Start(DataPath("missing.zip"), record);
    ASSERT_TRUE(StepUntil([] { return ZipMgr::S()->workerCount() == 0; }));
    EXPECT_EQ(record.errors, 1);
    EXPECT_EQ(record.finished, 0);
    // The message names the archive, both in the callback and in the log.
    EXPECT_NE(record.error.find("missing.zip"), std::string::npos);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "missing.zip"));
}

TEST_F(ZipMgrTest, ArchivesInMemoryExtractWithoutLeavingTheFolder)
{
    // Extracted into "mem", the middle entry would land beside that folder. It is skipped without
    // failing the call, and the entry after it is still extracted.
    TestSupport::WriteZip(DataPath("m.zip"), {{"first.txt", "first"}, {"../out-escape.txt", "bad"}, {"keep/", ""}});
    const std::vector<uint8_t> bytes = ReadBytes(DataPath("m.zip"));
    EXPECT_TRUE(ZipMgr::S()->UnZipData(bytes, DataPath("mem")));
    EXPECT_TRUE(std::filesystem::exists(DataPath("mem/first.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(DataPath("mem/keep")));
    EXPECT_FALSE(std::filesystem::exists(DataPath("out-escape.txt")));
    // Without a target folder the contents of the first entry are returned.
    const std::vector<uint8_t> first = ZipMgr::S()->UnZipData(bytes);
    EXPECT_EQ(std::string(first.begin(), first.end()), "first");

    Engine::Debug::Capture capture;
    const std::vector<uint8_t> junk = {'n', 'o', 't'};
    EXPECT_FALSE(ZipMgr::S()->UnZipData(junk, DataPath("mem2")));
    EXPECT_TRUE(ZipMgr::S()->UnZipData(junk).empty());
    // One error from each of the two calls.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains("Unzip Data error: "));
}
