/*
 * Tests saving and loading of JSON and binary tables, together with the digests, ciphers, text
 * encodings and byte buffer from the same tool set. JSON can be written plain or encrypted as
 * Base64 text, and the caller must say on reading which form it is. The binary part writes asset
 * tables as an object graph, reads them back, and then feeds the reader cut, renamed and damaged
 * streams. File tests work below the fixture's paths and capture the log, because many failures
 * are reported as an empty result plus a log line.
 */
#include "LumoFramework/Scripts/Tools/ByteBuffer.h"
#include "LumoFramework/Scripts/Tools/EncryptUtil.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphReader.h"
#include "LumoFramework/Scripts/Tools/Serialization/BinaryGraphWriter.h"
#include "LumoFramework/Scripts/Tools/SerializeHelper.h"
#include "ToolsFixture.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Lumo::EncryptUtil;
using Lumo::SerializeHelper;

// Sample record for the JSON tests. A new member must also be listed in LUMO_JSON_FIELDS: the
// comparison covers all members, so an unlisted one would be lost on the round trip. The listed
// order is also the key order in the written text.
struct Progress
{
    int level = 0;
    std::string name;
    std::vector<int> stars;
    LUMO_JSON_FIELDS(level, name, stars)
    friend bool operator==(const Progress&, const Progress&) = default;
};

class SerializeHelperTest : public ToolsFixture
{
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // The package path is set before the world is reset, and tests that switch to another
        // package repeat the same two steps in that order.
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::World::Reset();
    }

    // Constructed before SetUp runs, so it also catches what the setup logs. Tests that expect no
    // lines at all rely on a silent setup.
    Engine::Debug::Capture m_Log;
};

TEST_F(SerializeHelperTest, EncryptedJsonRoundTripsThroughOneBase64Line)
{
    // The name contains a two-byte UTF-8 character, so the round trip covers text beyond ASCII.
    const Progress saved{12, "h\xC3\xA9ro", {3, 2, 1}};
    const std::string path = Path("progress.json");
    ASSERT_TRUE(SerializeHelper::SerializeJson(path, saved, true));
    const std::string stored = Read(path);
    // Allowing only the Base64 alphabet also rules out line breaks and any readable JSON
    // punctuation.
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << stored;
    EXPECT_EQ(stored.find("level"), std::string::npos);
    EXPECT_EQ(SerializeHelper::DeserializeJson<Progress>(path, true), saved);
    EXPECT_TRUE(m_Log.lines().empty());

    // Read as plain, the Base64 text reaches the JSON parser directly and fails there, with a
    // single line. Only the start of the message is compared because the parser's details follow
    // it.
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>(path, false));
    ASSERT_EQ(m_Log.lines().size(), 1u);
    EXPECT_TRUE(m_Log.lines()[0].message.starts_with("json to obj error :"));
}

TEST_F(SerializeHelperTest, PlainJsonAndItsStreamForm)
{
    const Progress saved{3, "a", {}};
    const std::string path = Path("plain.json");
    ASSERT_TRUE(SerializeHelper::SerializeJson(path, saved, false));
    EXPECT_EQ(Read(path), R"({"level":3,"name":"a","stars":[]})");
    // The stream overload takes ownership of the stream through the unique pointer. A null pointer
    // gives an empty result and a warning.
    EXPECT_EQ(SerializeHelper::DeserializeJson<Progress>(std::make_unique<std::istringstream>(Read(path)), false),
              saved);
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>(std::unique_ptr<std::istream>(), false));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "DeserializeJson Failed!"));
}

TEST_F(SerializeHelperTest, RelativePathReadsTheDownloadedCopyBeforeThePackage)
{
    const std::string settings = "Resources/Config/BuildSettings.json"; // the cipher texts
    // The package path is about to move to a temporary folder, so the settings are copied there
    // first. Without them the encrypted read further down would have no cipher texts.
    Write(Path("package/" + settings), Read(MAHJONG_PACKAGE_DIR "/" + settings));
    Engine::Application::SetPackagePath(Path("package"));
    Engine::World::Reset();
    Write(Path("package/Config/p.json"), R"({"level":1,"name":"shipped","stars":[]})");
    EXPECT_EQ(SerializeHelper::DeserializeJsonRelativePath<Progress>("Config/p.json", false),
              (Progress{1, "shipped", {}}));
    // From here on both copies exist. The downloaded one differs in level and name and is
    // encrypted while the shipped one is plain, so the result shows clearly which file was read.
    Write(Path("data/Res/Config/p.json"), SerializeHelper::Encrypt(R"({"level":2,"name":"downloaded","stars":[]})"));
    EXPECT_EQ(SerializeHelper::DeserializeJsonRelativePath<Progress>("Config/p.json", true),
              (Progress{2, "downloaded", {}}));
    EXPECT_TRUE(m_Log.lines().empty());

    // The file is in neither place. Unlike the lookup by full path, this one logs an error, naming
    // the relative path as it was given.
    EXPECT_FALSE(SerializeHelper::DeserializeJsonRelativePath<Progress>("Config/none.json", false));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "Can't Find File Config/none.json"));
}

TEST_F(SerializeHelperTest, MissingOrEmptyFilesReadAsNullWithoutALine)
{
    // An absent or empty file counts as having no data, not as a failure, so callers get an empty
    // result and nothing is logged.
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>(Path("missing.json"), true));
    Write(Path("empty.json"), "");
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>(Path("empty.json"), true));
    EXPECT_TRUE(m_Log.lines().empty());
}

TEST_F(SerializeHelperTest, RefusalsAndFailuresReportFalse)
{
    EXPECT_FALSE(SerializeHelper::SerializeJson("", Progress{}, false));
    // A null pointer is refused with a warning instead of being written as JSON null.
    EXPECT_FALSE(SerializeHelper::SerializeJson(Path("null.json"), std::shared_ptr<Progress>(), false));
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>("", false));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "SerializeJson Without Valid Path."));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "SerializeJson obj is Null."));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "DeserializeJson Without Valid Path."));

    m_Log.Clear();
    // Missing folders are not created. The failed write is logged and turned into false, so no
    // exception reaches the caller.
    EXPECT_FALSE(SerializeHelper::SerializeJson(Path("no/dir/p.json"), Progress{}, true)) << "a failed write";
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "write file error:"));

    Write(Path("garbled.json"), "not base64 at all!");
    m_Log.Clear();
    EXPECT_FALSE(SerializeHelper::DeserializeJson<Progress>(Path("garbled.json"), true));
    ASSERT_EQ(m_Log.lines().size(), 1u);
    // This prefix belongs to the decoding step before parsing. Text that decodes but is not valid
    // JSON is reported with the other prefix, "json to obj error :".
    EXPECT_TRUE(m_Log.lines()[0].message.starts_with("deserialize json error:"));
}

TEST_F(SerializeHelperTest, MissingCipherSettingFailsTheEncryptedWrite)
{
    // The section exists but holds no cipher texts, so encryption fails before anything is written
    // and no file may be left behind.
    Write(Path("package/Resources/Config/BuildSettings.json"), R"({"serialization":{}})");
    Engine::Application::SetPackagePath(Path("package"));
    Engine::World::Reset();
    EXPECT_FALSE(SerializeHelper::SerializeJson(Path("p.json"), Progress{}, true));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "serialize json error:"));
    EXPECT_FALSE(Lumo::IOHelper::IsFileExist(Path("p.json")));
}

TEST(EncryptUtil, Digests)
{
    // Digests come back as upper-case hexadecimal, so comparing them with a lower-case digest
    // needs a case conversion first.
    EXPECT_EQ(EncryptUtil::Md532("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(EncryptUtil::Md532("value", "salt"), "5C902762961E5F7EC2FCFC1388C4193A");
    EXPECT_EQ(EncryptUtil::Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(EncryptUtil::Sha256("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    // Compares only the first 32 hexadecimal digits, which are 16 of the 64 digest bytes. The
    // SHA-384 check below is shortened in the same way.
    EXPECT_TRUE(EncryptUtil::Sha512("abc").starts_with("DDAF35A193617ABACC417349AE204131"));
    const char* fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(EncryptUtil::HmacSha1(fox, "key"), "DE7C9B85B8B78AA6BC8A7A36F70A90701C9DB4D9");
    EXPECT_EQ(EncryptUtil::HmacSha256(fox, "key"), "F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD8");
    EXPECT_TRUE(EncryptUtil::HmacSha384(fox, "key").starts_with("D7F4727E2C0B39AE0F1E40CC96F60242"));
    EXPECT_EQ(EncryptUtil::HmacMd5(fox, "key"), "80070713463E7749B90C2DC24911E275");
}

TEST(EncryptUtil, Ciphers)
{
    // Key and vector texts become the upper-cased first 16 Base64 characters of their bytes.
    EXPECT_EQ(EncryptUtil::AesStr(R"({"key":"a"})", "abcdefghijk", "lmnopqrstuv"), "M98QWszBfvQLfM+JtQZfIQ==");
    EXPECT_EQ(EncryptUtil::UnAesStr("M98QWszBfvQLfM+JtQZfIQ==", "abcdefghijk", "lmnopqrstuv"), R"({"key":"a"})");
    // The key differs only in its last letter. Its Base64 form then ends in ANO= instead of AMS=
    // after upper-casing, so the derived key really is a different one.
    EXPECT_THROW(EncryptUtil::UnAesStr("M98QWszBfvQLfM+JtQZfIQ==", "abcdefghijz", "lmnopqrstuv"), std::runtime_error);
    // Five bytes give only 8 Base64 characters, fewer than the 16 needed, so the key is refused.
    // The 11-byte texts above give exactly 16.
    EXPECT_THROW(EncryptUtil::AesStr("x", "short", "lmnopqrstuv"), std::invalid_argument);

    EXPECT_EQ(EncryptUtil::AesStr_EPHU("abc", "0123456789abcdef", ""), "1D25821C3E311EEA2D4DD8633A25C1B5");
    // This pair uses hexadecimal text instead of Base64, and decoding skips the blanks between
    // groups.
    EXPECT_EQ(EncryptUtil::UnAesStr_EPHU("1D25 821C 3E31 1EEA 2D4D D863 3A25 C1B5", "0123456789abcdef", ""), "abc");

    const std::vector<uint8_t> hello = EncryptUtil::Str2Bytes("hello");
    // The byte form accepts a key and a vector far shorter than AesStr allows. Five bytes of input
    // are padded to one 16-byte block, hence 32 hexadecimal digits.
    const std::vector<uint8_t> sealed = EncryptUtil::AesByte(hello, "key", "iv");
    EXPECT_EQ(EncryptUtil::ToHexString(sealed), "D922BD5A85B77550B07146EFDECD4A69");
    EXPECT_EQ(EncryptUtil::UnAesByte(sealed, "key", "iv"), hello);
}

TEST(EncryptUtil, Encodings)
{
    // The bytes of the UTF-8 text are encoded, not its characters: h plus a two-byte letter makes
    // three bytes, which need no padding.
    EXPECT_EQ(EncryptUtil::Base64("h\xC3\xA9"), "aMOp");
    EXPECT_EQ(EncryptUtil::Base64Encrypt("ab"), "YWI=");
    EXPECT_EQ(EncryptUtil::UnBase64("YWI="), "ab");
    // Line breaks inside the text are skipped, but missing padding or a character outside the
    // alphabet throws, as the next checks show.
    EXPECT_EQ(EncryptUtil::Base64Decrypt("YW\nJj"), "abc");
    EXPECT_THROW(EncryptUtil::UnBase64("YWI"), std::runtime_error);
    EXPECT_THROW(EncryptUtil::UnBase64("Y*I="), std::runtime_error);
    EXPECT_EQ(EncryptUtil::StrToHexByte("0a FF"), (std::vector<uint8_t>{10, 255}));
    EXPECT_THROW(EncryptUtil::StrToHexByte("0g"), std::runtime_error);
    const std::vector<uint8_t> bytes = {10, 255};
    // The format applies to each byte: x2 gives two lower-case hexadecimal digits and D3 gives
    // three decimal digits, so 10 becomes 0a or 010.
    EXPECT_EQ(EncryptUtil::Bytes2Str(bytes, "x2"), "0aff");
    EXPECT_EQ(EncryptUtil::Bytes2Str(bytes, "D3"), "010255");
}

TEST(ByteBuffer, NumbersAreStoredMostSignificantByteFirst)
{
    auto buffer = Lumo::ByteBuffer::Allocate(4);
    buffer->WriteInt(1);
    EXPECT_EQ(buffer->ToArray(), (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(buffer->ReadInt(), 1);

    // A buffer built from a vector is readable at once. The int takes four bytes and the short
    // takes FF FE, which is -2, so nothing is left for the last read and it throws.
    auto read = Lumo::ByteBuffer::Allocate(std::vector<uint8_t>{0, 0, 0, 1, 0xFF, 0xFE});
    EXPECT_EQ(read->ReadInt(), 1);
    EXPECT_EQ(read->ReadShort(), -2);
    EXPECT_THROW(read->ReadByte(), std::out_of_range);

    // The writes need 8 + 8 + 4 + 2 = 22 bytes, so the buffer has to grow beyond 2. No type marks
    // are stored, so the reads must follow the same order and types as the writes.
    auto mixed = Lumo::ByteBuffer::Allocate(2);
    mixed->WriteDouble(-2.5);
    mixed->WriteLong(-3);
    mixed->WriteFloat(0.25f);
    mixed->WriteUshort(65535);
    EXPECT_EQ(mixed->ReadDouble(), -2.5);
    EXPECT_EQ(mixed->ReadLong(), -3);
    EXPECT_EQ(mixed->ReadFloat(), 0.25f);
    EXPECT_EQ(mixed->ReadUshort(), 65535);
}

TEST(ByteBuffer, GrowthMarksAndDiscard)
{
    auto buffer = Lumo::ByteBuffer::Allocate(4);
    buffer->WriteBytes(std::vector<uint8_t>{1, 2, 3, 4, 5});
    EXPECT_EQ(buffer->capacity(), 16) << "twice the smallest of 2, 8, 16 that holds 4";
    // 5 bytes plus 40 make 45, for which the next size up is 64, and twice that is 128.
    buffer->WriteBytes(std::vector<uint8_t>(40, 7));
    EXPECT_EQ(buffer->capacity(), 128) << "twice the smallest that holds the needed 45";

    buffer->MarkReaderIndex();
    EXPECT_EQ(buffer->ReadByte(), 1);
    buffer->ResetReaderIndex();
    EXPECT_EQ(buffer->ReadBytes(2), (std::vector<uint8_t>{1, 2}));
    // Moves the unread bytes to the front. Two were read, so the read index falls from 2 to 0, the
    // write index from 45 to 43, and the first remaining byte is 3.
    buffer->DiscardReadBytes();
    EXPECT_EQ(buffer->readIndex(), 0);
    EXPECT_EQ(buffer->writeIndex(), 43);
    EXPECT_EQ(buffer->GetReadAbleArray().front(), 3);
    buffer->MarkWriterIndex();
    buffer->WriteByte(9);
    // Going back to the mark drops the byte just written, as the write index returns from 44 to
    // 43.
    buffer->ResetWriterIndex();
    EXPECT_EQ(buffer->writeIndex(), 43);
    buffer->Clear();
    EXPECT_EQ(buffer->ReadableBytes(), 0);
}

// ---- the bundle-table graph

Lumo::AssetPackageRecord SamplePackage()
{
    // The values cover the edges of the format: empty strings and lists, a non-ASCII name, strings
    // that occur more than once, negative numbers, 64-bit times, and the limits 2147483647 and
    // -32768. Changing the names also affects the tests that search the written bytes for text.
    Lumo::AssetPackageRecord package;
    package.m_Key = "ui";
    package.m_BuildTime = 638400000000000000LL;
    package.m_ABUnitArray = {
        {"ui/panels", {"ui/common", "fonts/th"}, "0cc175b9c0f1b6a831c399e269772661", 638400000000000001LL, 123456},
        {"ui/common", {}, "92eb5ffee6ae2fec3ad71c777531578f", -1, 0},
        {"fonts/th", {"ui/common"}, "", 5, 2147483647},
    };
    package.m_AssetDataArray = {
        {"ui/panels", 0, 0}, {"LogoPanel", 0, 1}, {"h\xC3\xA9ros", 1, 1}, {"", 2, -32768}, {"Scene", 2, 2}};
    return package;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The stream with the first occurrence of `from` replaced by `to` (same length keeps every count valid).
std::vector<uint8_t> Replaced(std::vector<uint8_t> bytes, const std::string& from, std::string to)
{
    // Makes the replacement exactly as long as the original. A 38-character name replacing one of
    // 44 gets six X added; a longer one would be cut.
    to.resize(from.size(), 'X');
    std::string text(bytes.begin(), bytes.end());
    const size_t at = text.find(from);
    // Only the first match is replaced, so a name that is the start of a longer one may hit the
    // longer one. A missing text is reported here, and replace then throws std::out_of_range for
    // the npos position.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return Bytes(text);
}

TEST(BinaryGraph, WrittenTableReadsBackEqual)
{
    const Lumo::AssetPackageRecord package = SamplePackage();
    const std::vector<uint8_t> bytes = Lumo::BinaryGraphWriter::Write(package);
    EXPECT_EQ(bytes.back(), 11) << "ends with the end record";
    const Lumo::BinaryGraphRoot root = Lumo::BinaryGraphReader::Read(bytes);
    ASSERT_TRUE(std::holds_alternative<Lumo::AssetPackageRecord>(root));
    EXPECT_EQ(std::get<Lumo::AssetPackageRecord>(root), package);

    std::vector<uint8_t> trailing = bytes;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_EQ(std::get<Lumo::AssetPackageRecord>(Lumo::BinaryGraphReader::Read(trailing)), package)
        << "bytes after the end record are ignored";

    // A default-constructed record has to survive the round trip as well.
    const Lumo::AssetPackageRecord empty;
    EXPECT_EQ(std::get<Lumo::AssetPackageRecord>(Lumo::BinaryGraphReader::Read(Lumo::BinaryGraphWriter::Write(empty))),
              empty);
    // The root may also be a single unit instead of a whole package, and the variant tells the
    // caller which one was read.
    const Lumo::ABUnitRecord unit = package.m_ABUnitArray[0];
    EXPECT_EQ(std::get<Lumo::ABUnitRecord>(Lumo::BinaryGraphReader::Read(Lumo::BinaryGraphWriter::Write(unit))), unit);
}

TEST(BinaryGraph, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> bytes = Lumo::BinaryGraphWriter::Write(SamplePackage());
    // The last byte is the end record, so no shorter prefix can be complete. Each length from 0 to
    // one less than the full size must throw, which rules out returning a half-filled table.
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(Lumo::BinaryGraphReader::Read(std::span<const uint8_t>(bytes.data(), length)),
                     Lumo::BinaryGraphError)
            << length;
}

TEST(BinaryGraph, ForeignClassesAndLayoutsAreRefused)
{
    const std::vector<uint8_t> bytes = Lumo::BinaryGraphWriter::Write(SamplePackage());
    // Each pair alters one name that the reader must recognize: a class, an array type or a field.
    // Some differ by a single letter, so a loose comparison would not pass.
    const std::pair<std::string, std::string> swaps[] = {
        {"LumoFramework.AssetDataPackage+SerializeData", "System.Windows.Data.ObjectDataProvider"},
        {"LumoFramework.ABUnit[]", "LumoFramework.ABUnix[]"},
        {"LumoFramework.AssetData", "System.Collections.List"},
        {"m_BuildTime", "m_BuildTimf"},
        {"abDepends", "abDepend_"},
    };
    for (const auto& [from, to] : swaps)
        EXPECT_THROW(Lumo::BinaryGraphReader::Read(Replaced(bytes, from, to)), Lumo::BinaryGraphError) << from;
}

TEST(BinaryGraph, DamagedBytesNeverCrash)
{
    const std::vector<uint8_t> bytes = Lumo::BinaryGraphWriter::Write(SamplePackage());
    for (size_t at = 0; at < bytes.size(); ++at)
    {
        // Tries the extremes at each position. In the top byte of a signed count, 0x7F gives a
        // huge number and 0xFF a negative one.
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}})
        {
            std::vector<uint8_t> damaged = bytes;
            damaged[at] = value;
            try
            {
                // Succeeding is allowed too, since a changed byte inside plain data can still form
                // a valid table. Any exception type other than BinaryGraphError escapes and fails
                // the test.
                Lumo::BinaryGraphReader::Read(damaged);
            }
            catch (const Lumo::BinaryGraphError&)
            {
            }
        }
    }
}

TEST_F(SerializeHelperTest, BinaryFileRoundTripAndRefusals)
{
    const Lumo::AssetPackageRecord package = SamplePackage();
    const std::string path = Path("asset_bindle_config.bin");
    ASSERT_TRUE(SerializeHelper::SerializeBinary(path, package));
    auto fromPath = SerializeHelper::DeserializeBinary(path);
    ASSERT_TRUE(fromPath);
    EXPECT_EQ(std::get<Lumo::AssetPackageRecord>(*fromPath), package);
    auto fromStream = SerializeHelper::DeserializeBinary(std::make_unique<std::istringstream>(Read(path)));
    ASSERT_TRUE(fromStream);
    EXPECT_EQ(std::get<Lumo::AssetPackageRecord>(*fromStream), package);
    EXPECT_TRUE(m_Log.lines().empty());

    EXPECT_FALSE(SerializeHelper::DeserializeBinary(std::unique_ptr<std::istream>()));
    ASSERT_EQ(m_Log.lines().size(), 1u);
    EXPECT_EQ(m_Log.lines()[0].type, Engine::LogType::Warning);
    EXPECT_EQ(m_Log.lines()[0].message, "DeserializeBinary Failed!");

    m_Log.Clear();
    const std::string text = Read(path);
    // Forty bytes cut the stream short. The reader's error is caught and logged as an exception
    // line, and the caller gets an empty result and a warning.
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(std::make_unique<std::istringstream>(text.substr(0, 40))));
    EXPECT_EQ(m_Log.Count(Engine::LogType::Exception), 1);
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Warning, "DeserializeBinary Failed!"));

    m_Log.Clear();
    // The byte after the class name keeps the search from matching the array type, where a bracket
    // follows. Both names have 20 characters, so all lengths in the stream stay valid.
    Write(Path("foreign.bin"),
          std::string(text).replace(text.find("LumoFramework.ABUnit\x05"), 20, "System.Diagnostics.P"));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(Path("foreign.bin")));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(Path("missing.bin")));
    EXPECT_FALSE(SerializeHelper::DeserializeBinary(std::string()));
    const std::vector<Engine::LogLine> warnings = m_Log.lines(Engine::LogType::Warning);
    // One warning for each of the three calls, in call order: a foreign class, a missing file and
    // an empty path.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_TRUE(warnings[0].message.starts_with("DeserializeBinary Failed:")) << warnings[0].message;
    EXPECT_EQ(warnings[1].message, "DeserializeBinary File Not Exit.");
    EXPECT_EQ(warnings[2].message, "DeserializeBinary Without Valid Path.");

    m_Log.Clear();
    EXPECT_FALSE(SerializeHelper::SerializeBinary("", package));
    EXPECT_TRUE(m_Log.Contains(Engine::LogType::Error, "SerializeBinary Without Valid Path."));
    // In contrast to SerializeJson, a path whose folder is missing throws here, so callers must be
    // ready for the exception as well as for false.
    EXPECT_THROW(SerializeHelper::SerializeBinary(Path("no/dir/x.bin"), package), std::filesystem::filesystem_error);
}

} // namespace
