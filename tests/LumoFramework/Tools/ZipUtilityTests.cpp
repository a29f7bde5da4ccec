/*
 * Checks packing and unpacking of archives, the rule for which entry paths may be written, and the
 * gzip helpers for texts and files. Archives come from ZipUtility itself, or from a support helper
 * where a test needs to choose the entry names. The unpacked files are then read back through the
 * fixture. Unpacking is tried both from a path and from bytes in memory, and the two must agree.
 */
#include "LumoFramework/Scripts/Tools/ZipHelper.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"
#include "ToolsFixture.h"
#include "support/ZipFiles.h"

using Lumo::ZipError;
using Lumo::ZipUtility;

namespace
{

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace

class ZipUtilityTest : public ToolsFixture
{
};

TEST_F(ZipUtilityTest, AFolderPackedWithAPasswordUnpacksFromFileAndFromMemory)
{
    Write(Path("src/index.json"), R"({"a":"v3/a.png"})");
    // The length 11 counts 4 bytes, the zero and 6 letters. Without it the string would end at the
    // zero, after 4 bytes.
    Write(Path("src/v3/a.png"), std::string("\x89PNG\0binary", 11));
    ZipUtility::Zip(Path("src"), Path("out.zip"), "QwhTzkRmpVbnYxLd");

    ZipUtility::Unzip(Path("out.zip"), Path("fromFile"), "QwhTzkRmpVbnYxLd");
    ZipUtility::Unzip(Bytes(Read(Path("out.zip"))), Path("fromMemory"), "QwhTzkRmpVbnYxLd");
    for (const char* folder : {"fromFile", "fromMemory"})
    {
        EXPECT_EQ(Read(Path(std::string(folder) + "/index.json")), R"({"a":"v3/a.png"})") << folder;
        EXPECT_EQ(Read(Path(std::string(folder) + "/v3/a.png")), std::string("\x89PNG\0binary", 11)) << folder;
    }
    // The entries are really encrypted: without the password, or with another one, nothing reads.
    EXPECT_THROW(ZipUtility::Unzip(Path("out.zip"), Path("none"), ""), ZipError);
    EXPECT_THROW(ZipUtility::Unzip(Path("out.zip"), Path("wrong"), "AAAAAAAAAAAAAAAA"), ZipError);
    // Searches the raw archive, so the plain content may not show there whatever Unzip does with
    // the password.
    EXPECT_EQ(Read(Path("out.zip")).find("binary"), std::string::npos);
}

TEST_F(ZipUtilityTest, ASingleFileIsStoredUnderItsOwnName)
{
    Write(Path("one/note.txt"), "hello");
    // The source is a file, not a folder, so the entry is "note.txt" without "one/" and unpacks
    // directly into the target.
    ZipUtility::Zip(Path("one/note.txt"), Path("note.zip"), "");
    EXPECT_EQ(ZipUtility::CountEntries(Path("note.zip")), 1);
    ZipUtility::Unzip(Path("note.zip"), Path("out"), "");
    EXPECT_EQ(Read(Path("out/note.txt")), "hello");
}

TEST_F(ZipUtilityTest, EntriesThatLeaveTheFolderAreSkippedInEveryEntryPoint)
{
    TestSupport::WriteZip(Path("evil.zip"), {{"good.txt", "good"},
                                             {"../escape.txt", "bad"},
                                             {"sub/../../escape2.txt", "bad"},
                                             {"..\\escape3.txt", "bad"},
                                             {"/tmp/absolute.txt", "bad"},
                                             {"C:/drive.txt", "bad"},
                                             {"sub/ok.txt", "ok"}});
    for (const bool fromMemory : {false, true})
    {
        // The target lies one level down, in root/out, so "../escape.txt" would turn up as
        // root/escape.txt, where the check sees it. Removing root keeps the first round's files
        // from satisfying the second.
        std::filesystem::remove_all(Path("root"));
        Engine::Debug::Capture capture;
        if (fromMemory)
            ZipUtility::Unzip(Bytes(Read(Path("evil.zip"))), Path("root/out"), "");
        else
            ZipUtility::Unzip(Path("evil.zip"), Path("root/out"), "");
        EXPECT_EQ(Read(Path("root/out/good.txt")), "good");
        EXPECT_EQ(Read(Path("root/out/sub/ok.txt")), "ok");
        EXPECT_FALSE(std::filesystem::exists(Path("root/escape.txt")));
        EXPECT_FALSE(std::filesystem::exists(Path("escape2.txt")));
        EXPECT_FALSE(std::filesystem::exists(Path("root/escape3.txt")));
        EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.txt"));
        // One warning for each skipped entry: three names that climb out, one of them with a
        // backslash, one absolute path and one with a drive letter. The other two of the seven are
        // unpacked, so a bad name does not stop the rest.
        EXPECT_EQ(capture.Count(Engine::LogType::Warning), 5);
        EXPECT_TRUE(capture.Contains("../escape.txt"));
    }
}

TEST_F(ZipUtilityTest, OnlyPathsBelowTheRootResolve)
{
    std::string target;
    EXPECT_TRUE(ZipUtility::ResolveEntryPath(Path("Scenes/"), "v3/a.png", target));
    EXPECT_EQ(target, Path("Scenes/v3/a.png"));
    EXPECT_TRUE(ZipUtility::ResolveEntryPath(Path("Scenes"), "./a.png", target));
    // The first three names mean the root itself, which is not below it. "../Scenes2/a.png" would
    // pass a plain prefix comparison, since "Scenes2" begins with "Scenes". "a/../../b" goes down
    // one level and up two.
    for (const char* name : {"", ".", "./", "..", "../Scenes2/a.png", "/etc/passwd", "a/../../b"})
        EXPECT_FALSE(ZipUtility::ResolveEntryPath(Path("Scenes"), name, target)) << name;
}

TEST_F(ZipUtilityTest, DamagedOrMissingArchivesThrow)
{
    // Begins with the signature of a zip entry header, so looking at the first four bytes alone
    // would accept it.
    Write(Path("junk.zip"), "PK\x03\x04 this is not an archive");
    EXPECT_THROW(ZipUtility::Unzip(Path("junk.zip"), Path("out"), ""), ZipError);
    EXPECT_THROW(ZipUtility::Unzip(Bytes("not a zip"), Path("out"), ""), ZipError);
    EXPECT_THROW(ZipUtility::Unzip(Path("missing.zip"), Path("out"), ""), ZipError);
}

TEST_F(ZipUtilityTest, GzipTextsRoundTrip)
{
    for (const std::string& text :
         {std::string(), std::string("a"), std::string("Привет, 世界 🀄"), std::string(100000, 'x')})
        EXPECT_EQ(Lumo::ZipHelper::DeZipStr(Lumo::ZipHelper::ZipStr(text)), text);
    Write(Path("file.txt"), "a text file");
    // ZipFile and DeZipFile work in place: the same path holds the packed bytes after the first
    // call and the original text after the second.
    Lumo::ZipHelper::ZipFile(Path("file.txt"));
    EXPECT_NE(Read(Path("file.txt")), "a text file");
    Lumo::ZipHelper::DeZipFile(Path("file.txt"));
    EXPECT_EQ(Read(Path("file.txt")), "a text file");
}

TEST_F(ZipUtilityTest, TextsThatAreNotGzipThrow)
{
    const std::string zipped = Lumo::ZipHelper::ZipStr("some text that is long enough");
    // The inputs fail at different stages: text that is not Base64, valid Base64 whose bytes are
    // not gzip, and a real result cut in half.
    EXPECT_ANY_THROW(Lumo::ZipHelper::DeZipStr("%%% not base64"));
    EXPECT_ANY_THROW(Lumo::ZipHelper::DeZipStr("aGVsbG8=")); // Base64 of "hello"
    EXPECT_ANY_THROW(Lumo::ZipHelper::DeZipStr(zipped.substr(0, zipped.size() / 2)));
    EXPECT_ANY_THROW(Lumo::ZipHelper::ZipFile(Path("missing.txt")));
}
