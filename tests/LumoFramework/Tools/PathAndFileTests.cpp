/*
 * Tests path text handling, the folders for persistent and packaged data, folder searches, and
 * file reading and writing. Tests of pure text functions need no setup, while those that touch the
 * disk use a fixture that supplies paths and plain read and write helpers. These helpers let a
 * test prepare or inspect a file without going through the code under test. Failure behaviour is
 * checked per function, because some log and return an empty result while others throw.
 */
#include "LumoFramework/Scripts/Tools/IOHelper.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"
#include "ToolsFixture.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{

using Lumo::IOHelper;
using Lumo::PathHelper;
namespace fs = std::filesystem;

using PathHelperTest = ToolsFixture;
using IOHelperTest = ToolsFixture;

TEST(PathHelperText, FileNameWithoutSuffix)
{
    // The cut is made at the last dot of the whole text, even when it belongs to a folder:
    // "dir.v2/file" becomes "dir". A dot at position 0 does not start a suffix, so ".hidden" stays
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"panel.prefab", "panel"},
        {"archive.tar.gz", "archive.tar"},
        {"noext", "noext"},
        {".hidden", ".hidden"},
        {"dir.v2/file", "dir"},
        {"a/b/c.txt", "a/b/c"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(PathHelper::FileNameWithoutSuffix(name), expected) << name;
}

TEST(PathHelperText, LastFolderNameAndOtherCuts)
{
    // Despite the name, the result is the last path part without its suffix, not the folder that
    // holds it.
    EXPECT_EQ(PathHelper::PathLastFolderName("Assets/UI/Panels/LogoPanel.prefab"), "LogoPanel");
    EXPECT_EQ(PathHelper::PathLastFolderName("LogoPanel.prefab"), "LogoPanel");
    EXPECT_EQ(PathHelper::PathLastFolderName("/LogoPanel.prefab"), "/LogoPanel") << "a slash at position 0 stays";
    EXPECT_EQ(PathHelper::PathFixSplash("a\\b\\c"), "a/b/c");
    // The number is how many trailing parts to drop: removing d and then c leaves a/b.
    EXPECT_EQ(PathHelper::GetParentDir("a/b/c/d", 2), "a/b");
    EXPECT_EQ(PathHelper::GetResourcesRelatedPath("Resources/Config/AppConfig"), "Config/AppConfig");
    // The Assets cut keeps its marker folder in the result, unlike the Resources and
    // StreamingAssets cuts around it.
    EXPECT_EQ(PathHelper::GetAssetsRelatedPath("/home/x/Assets/Resources/a.png"), "Assets/Resources/a.png");
    EXPECT_EQ(PathHelper::GetStreamingAssetsRelatedPath("/p/StreamingAssets/export_bundles/ui"), "export_bundles/ui");
}

TEST(PathHelperText, EmptyPathForAMarkerCutLogsAndAnswersEmpty)
{
    Engine::Debug::Capture log;
    EXPECT_EQ(PathHelper::GetResourcesRelatedPath(""), "");
    EXPECT_EQ(PathHelper::GetAssetsRelatedPath(""), "");
    EXPECT_EQ(PathHelper::GetStreamingAssetsRelatedPath(""), "");
    // One error for each of the three calls, so an empty path is reported every time.
    ASSERT_EQ(log.lines(Engine::LogType::Error).size(), 3u);
    EXPECT_EQ(log.lines()[0].message, "path is empty");
}

TEST_F(PathHelperTest, FoldersEndWithASeparatorAndAreCreatedOnFirstUse)
{
    const std::string data = PathHelper::persistentDataPath();
    EXPECT_EQ(data, Path("data") + "/");
    EXPECT_EQ(PathHelper::persistentDataPath4Res(), data + "Res/");
    EXPECT_EQ(PathHelper::persistentDownloadCachePath(), data + "Download/");
    // This folder ends in a backslash, unlike the others. On POSIX systems that is an ordinary
    // name character, so it is part of the directory's name when checked below.
    EXPECT_EQ(PathHelper::persistentDataPath4Photo(), data + "Photos\\");
    EXPECT_TRUE(fs::is_directory(data + "Res"));
    EXPECT_TRUE(fs::is_directory(data + "Download"));
    EXPECT_TRUE(fs::is_directory(data + "Photos\\"));

    // Deleting the folder shows that later calls return the same text without creating it again,
    // so code that removes it cannot count on the getter to restore it.
    fs::remove_all(data + "Res");
    EXPECT_EQ(PathHelper::persistentDataPath4Res(), data + "Res/");
    EXPECT_FALSE(fs::is_directory(data + "Res")) << "created at first use only";
    PathHelper::GetPersistentPath("Logs");
    EXPECT_TRUE(fs::is_directory(data + "Logs"));
}

TEST_F(PathHelperTest, DownloadedBundleWinsOverTheShippedOne)
{
    Engine::Application::SetPackagePath(Path("package"));
    Engine::World::Reset();
    // No bundle has been written yet, so the packaged path is the fallback.
    EXPECT_EQ(PathHelper::AssetsBundleName2Path("ui/panels"), Path("package") + "/export_bundles/ui/panels")
        << "the shipped path is not tested for existence";
    // Once a file exists at the persistent location, the same name resolves there instead.
    Write(PathHelper::AssetBundleName2PersistPath("ui/panels"), "bundle");
    EXPECT_EQ(PathHelper::AssetsBundleName2Path("ui/panels"), Path("data") + "/Res/export_bundles/ui/panels");
    EXPECT_EQ(PathHelper::AssetsBundlePath2Name(Path("package") + "/export_bundles/ui/panels"), "ui/panels");
    EXPECT_EQ(PathHelper::GetResourcePath(), Path("package") + "/Resources");
}

TEST_F(PathHelperTest, FileSearchListsAFolderBeforeItsSubFoldersEachSubtreeWhole)
{
    const std::string root = Path("tree");
    // Five of the seven files are named t.bin; the other two must not be found.
    for (const char* file : {"t.bin", "a/t.bin", "a/x/t.bin", "a/x/other", "b/t.bin", "b/y/t.bin", "c/none"})
        Write(root + "/" + file, "x");
    std::vector<std::string> found;
    PathHelper::GetFileInFolder(root, "t.bin", &found);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], root + "/t.bin");
    // The sub-folders come in listing order, each with its whole subtree before the next.
    std::vector<std::string> expected = {root + "/t.bin"};
    // The order of a directory listing is unspecified, so the expected order is built from the
    // same listing instead of being fixed. Folder c holds no match and adds nothing.
    for (const fs::directory_entry& sub : fs::directory_iterator(root))
    {
        if (!sub.is_directory())
            continue;
        const std::string name = sub.path().filename().string();
        if (name == "a")
            expected.insert(expected.end(), {root + "/a/t.bin", root + "/a/x/t.bin"});
        else if (name == "b")
            expected.insert(expected.end(), {root + "/b/t.bin", root + "/b/y/t.bin"});
    }
    EXPECT_EQ(found, expected);

    std::vector<std::string> folders;
    PathHelper::GetFolderInFolder(root, "x", &folders);
    EXPECT_EQ(folders, std::vector<std::string>{root + "/a/x"});
    // A null result list is accepted, and a missing folder adds nothing, so the count stays at 5.
    PathHelper::GetFileInFolder(root, "t.bin", nullptr);
    PathHelper::GetFileInFolder(Path("missing"), "t.bin", &found);
    EXPECT_EQ(found.size(), 5u);
}

TEST_F(IOHelperTest, CheckDirCreatesOnlyWhenAsked)
{
    // Two missing levels, so creating the folder must also create its parent.
    const std::string dir = Path("one/two");
    EXPECT_FALSE(IOHelper::CheckDir(dir, false));
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_TRUE(IOHelper::CheckDir(dir, true));
    EXPECT_TRUE(IOHelper::CheckDir(dir, false));
}

TEST_F(IOHelperTest, WriteReadAndDelete)
{
    const std::string file = Path("f.txt");
    EXPECT_TRUE(IOHelper::WriteFile(file, "h\xC3\xA9llo"));
    // Read back with the fixture's helper, so an error shared by the helper's own writer and
    // reader cannot hide.
    EXPECT_EQ(Read(file), "h\xC3\xA9llo") << "no byte-order mark";
    EXPECT_EQ(IOHelper::ReadFile(file), "h\xC3\xA9llo");
    // The values 0 and 255 show that raw bytes are kept: zero does not end the data and 255 is not
    // converted.
    const std::vector<uint8_t> bytes = {0, 1, 255};
    EXPECT_TRUE(IOHelper::WriteFile(file, bytes));
    EXPECT_EQ(IOHelper::ReadFileBytes(file), bytes);
    EXPECT_TRUE(IOHelper::IsFileExist(file));
    EXPECT_TRUE(IOHelper::DeleteFile(file));
    // The file is already gone, so a second delete reports false and does not throw.
    EXPECT_FALSE(IOHelper::DeleteFile(file));
    EXPECT_FALSE(IOHelper::IsFileExist(Path("")));
}

TEST_F(IOHelperTest, ReadFileHonoursByteOrderMarks)
{
    // The marks cover UTF-8, UTF-16 in both byte orders and little-endian UTF-32. The last begins
    // with the same FF FE as UTF-16, so the longer mark must be recognised first. Lengths are
    // given because the texts contain zero bytes, and literals are split where a following letter
    // would be read as part of a hex escape. E9 in UTF-16 becomes the two UTF-8 bytes C3 A9.
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF"
         "abc",
         "abc"},
        {std::string("\xFF\xFE"
                     "a\0\xE9\0",
                     6),
         "a\xC3\xA9"},
        {std::string("\xFE\xFF\0a\0\xE9", 6), "a\xC3\xA9"},
        {std::string("\xFF\xFE\0\0"
                     "a\0\0\0",
                     8),
         "a"},
    };
    for (const auto& [bytes, text] : cases)
    {
        Write(Path("bom.txt"), bytes);
        EXPECT_EQ(IOHelper::ReadFile(Path("bom.txt")), text);
    }
}

TEST_F(IOHelperTest, FailuresAreReportedTheirOwnWay)
{
    Engine::Debug::Capture log;
    // Writing does not create missing parent folders; it logs one error and returns false.
    EXPECT_FALSE(IOHelper::WriteFile(Path("no/such/dir/f.txt"), "x"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, Engine::LogType::Error);
    EXPECT_TRUE(log.lines()[0].message.starts_with("write file error:")) << log.lines()[0].message;

    log.Clear();
    EXPECT_EQ(IOHelper::ReadFile(""), std::nullopt);
    EXPECT_EQ(IOHelper::ReadFileBytes(""), std::nullopt);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].message, "read file error: is null");
    EXPECT_EQ(log.lines()[1].message, "read file error: is null");
    // A missing file throws, whereas an empty path is logged and gives an empty optional, so
    // callers must handle both.
    EXPECT_THROW(IOHelper::ReadFile(Path("missing.txt")), fs::filesystem_error);
    EXPECT_THROW(IOHelper::ReadFileBytes(Path("missing.txt")), fs::filesystem_error);
}

} // namespace
