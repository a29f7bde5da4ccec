/*
 * Checks that values saved through CPlayerPrefs become text, are encrypted and land as Base64 in
 * the MMKV store, and that reading reverses this or falls back to the default. Tests work from
 * both sides: they write and read through CPlayerPrefs, and go straight to MMKV to see the raw
 * text or plant a bad one. The cipher is compared with the openssl command line where that is
 * installed. The CryptoUtility tests at the end pass their own key and need no store.
 */
#include "Engine/Core/Debug.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "GameScripts/Utilities/CryptoUtility.h"

#include <cstdio>
#include <fstream>
#include <functional>

using Kelvo::MMKV::MMKV;

namespace
{

// Opens the store after the base set-up, so each test can use CPlayerPrefs and MMKV at once.
class CPlayerPrefsTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
    }

    // What the store holds, decrypted with the saved-value key.
    static std::string StoredText(const std::string& key)
    {
        // A missing key reads as "", which does not decrypt, so missing and unencrypted values
        // both come back as the marker text and fail a comparison plainly.
        return CryptoUtility::DecryptString(MMKV::GetString(key, "")).value_or("<not encrypted>");
    }
};

// Writes two lower-case digits for each byte, the form in which openssl takes a key.
std::string Hex(const std::string& bytes)
{
    std::string hex;
    // The bytes must be unsigned. As a negative char, 0xfb would widen to fffffffb and be cut to
    // "ff" by the three-byte buffer.
    for (unsigned char c : bytes)
    {
        char two[3];
        std::snprintf(two, sizeof(two), "%02x", c);
        hex += two;
    }
    return hex;
}

// The command-line tool's answer for `plain`, or nullopt when the tool is not installed.
std::optional<std::string> OpensslEncrypt(const std::filesystem::path& folder, const std::string& plain,
                                          const std::string& key)
{
    // The shell's exit status tells whether the tool exists; its output is thrown away.
    if (std::system("command -v openssl > /dev/null 2>&1") != 0)
        return std::nullopt;
    std::filesystem::path input = folder / "plain.bin";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before openssl reads it.
    std::ofstream(input, std::ios::binary) << plain;
    // The -A option keeps the Base64 on one line, as the store does; a line break in the output
    // would spoil the comparison. Padding is left at the tool's default, which is PKCS7.
    std::string command = "openssl enc -aes-128-ecb -K " + Hex(key) + " -base64 -A -in '" + input.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    // A read of 0 bytes ends the loop, so output longer than the buffer is gathered piece by
    // piece.
    while (std::size_t read = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, read);
    pclose(pipe);
    return output;
}

} // namespace

TEST_F(CPlayerPrefsTest, EveryTypeRoundTripsThroughItsEncryptedText)
{
    CPlayerPrefs::SetInt("int", -42);
    // Too large for 32 bits, so a long that passed through an int on its way would come back
    // changed.
    CPlayerPrefs::SetLong("long", 9000000000LL);
    CPlayerPrefs::SetFloat("float", 0.85f);
    CPlayerPrefs::SetDouble("double", 0.1);
    CPlayerPrefs::SetBool("bool", true);
    CPlayerPrefs::SetString("string", "{\"coins\":0} ünï");

    EXPECT_EQ(CPlayerPrefs::GetInt("int"), -42);
    EXPECT_EQ(CPlayerPrefs::GetLong("long"), 9000000000LL);
    EXPECT_EQ(CPlayerPrefs::GetFloat("float"), 0.85f);
    EXPECT_EQ(CPlayerPrefs::GetDouble("double"), 0.1);
    EXPECT_TRUE(CPlayerPrefs::GetBool("bool"));
    EXPECT_EQ(CPlayerPrefs::GetString("string"), "{\"coins\":0} ünï");

    // The texts are the invariant forms, whatever the locale.
    EXPECT_EQ(StoredText("int"), "-42");
    EXPECT_EQ(StoredText("long"), "9000000000");
    // The shortest text that reads back as the same float. Widened to double first, 0.85f would
    // print as 0.850000023841858.
    EXPECT_EQ(StoredText("float"), "0.85");
    EXPECT_EQ(StoredText("double"), "0.1");
    EXPECT_EQ(StoredText("bool"), "1");
}

TEST_F(CPlayerPrefsTest, TheCipherIsAes128EcbPkcs7WithStandardBase64)
{
    const std::string key = Constants::CryptoKey();
    // AES-128 takes a key of exactly 16 bytes.
    ASSERT_EQ(key.size(), 16u);
    // The lengths sit around the 16-byte block: 1, 15, 16 and 31 bytes, and one text with
    // multi-byte characters.
    const std::string plains[] = {"1", "fifteen bytes!!", "sixteen bytes!!!", std::string(31, 'x'), "ผู้เล่น +/=", "{}"};
    bool checked = false;
    for (const std::string& plain : plains)
    {
        std::string stored = *CryptoUtility::EncryptString(plain);
        // PKCS7 always adds at least one byte, so 15 bytes fill one block while 16 bytes need two.
        std::size_t blocks = plain.size() / 16 + 1;
        // Base64 turns each started group of 3 bytes into 4 characters: one block gives (16 + 2) /
        // 3 * 4 = 24, two blocks give 34 / 3 * 4 = 44.
        EXPECT_EQ(stored.size(), (blocks * 16 + 2) / 3 * 4) << plain;
        EXPECT_EQ(CryptoUtility::DecryptString(stored), plain);
        if (std::optional<std::string> expected = OpensslEncrypt(m_DataDir, plain, key))
        {
            EXPECT_EQ(stored, *expected) << plain;
            checked = true;
        }
    }
    // Reported as skipped rather than passed, because without the tool only the length and the
    // round trip were checked.
    if (!checked)
        GTEST_SKIP() << "openssl command line not installed; cipher checked against itself only";
}

TEST_F(CPlayerPrefsTest, EqualValuesGiveEqualTextsAndCryptoOffShowsTheText)
{
    CPlayerPrefs::SetString("a", "same");
    CPlayerPrefs::SetString("b", "same");
    // ECB uses no random start value, so equal texts under one key encrypt alike.
    EXPECT_EQ(MMKV::GetString("a", ""), MMKV::GetString("b", ""));
    // With the last argument false the stored text comes back as it is, without decryption.
    EXPECT_EQ(CPlayerPrefs::GetString("a", "", false), MMKV::GetString("a", ""));
    CPlayerPrefs::SetString("plain", "visible", false);
    EXPECT_EQ(MMKV::GetString("plain", ""), "visible");
}

// An empty string is stored without encryption. The key then exists, yet each typed read treats it
// as unset and gives the caller's default.
TEST_F(CPlayerPrefsTest, EmptyValuesAreStoredAsTheyAreAndReadAsTheDefault)
{
    CPlayerPrefs::SetString("k", "");
    EXPECT_TRUE(CPlayerPrefs::HasKey("k"));
    // The default "missing" does not come back, which proves the key is present with an empty
    // value.
    EXPECT_EQ(MMKV::GetString("k", "missing"), "");
    EXPECT_EQ(CPlayerPrefs::GetString("k", "x"), "x");
    EXPECT_EQ(CPlayerPrefs::GetInt("k", 5), 5);
    EXPECT_EQ(CPlayerPrefs::GetDouble("k", 2.5), 2.5);
    EXPECT_TRUE(CPlayerPrefs::GetBool("k", true));
}

TEST_F(CPlayerPrefsTest, BoolsAreOneAndZeroAndMissingKeysGiveTheDefault)
{
    CPlayerPrefs::SetBool("t", true);
    CPlayerPrefs::SetBool("f", false);
    CPlayerPrefs::SetInt("two", 2);
    EXPECT_EQ(StoredText("f"), "0");
    EXPECT_TRUE(CPlayerPrefs::GetBool("t"));
    EXPECT_FALSE(CPlayerPrefs::GetBool("f", true));
    // A readable number other than 1 counts as false; the default is for missing or unreadable
    // values, not for this one.
    EXPECT_FALSE(CPlayerPrefs::GetBool("two", true));
    EXPECT_TRUE(CPlayerPrefs::GetBool("missing", true));
    EXPECT_EQ(CPlayerPrefs::GetFloat("missing", 1.25f), 1.25f);
}

TEST_F(CPlayerPrefsTest, AnUnreadableValueGivesTheDefaultAndOneLinePerKey)
{
    // Written straight to the store, past the encryption, so that the read has to deal with text
    // it cannot decode.
    MMKV::SaveString("garbage", "not base64 !");
    MMKV::SaveString("blocks", "QUJD");      // Base64 of 3 bytes: not whole cipher blocks
    CPlayerPrefs::SetString("word", "abc");  // decrypts, but is no number
    CPlayerPrefs::SetString("comma", "1,5"); // a decimal comma from another locale
    Engine::Debug::Capture capture;
    // The second round must give the same defaults but add no warnings: four bad keys make four
    // lines, although "garbage" alone is read four times.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(CPlayerPrefs::GetInt("garbage", 7), 7);
        EXPECT_EQ(CPlayerPrefs::GetString("blocks", "d"), "d");
        EXPECT_EQ(CPlayerPrefs::GetLong("word", 3), 3);
        EXPECT_EQ(CPlayerPrefs::GetFloat("comma", 0.5f), 0.5f);
        EXPECT_FALSE(CPlayerPrefs::GetBool("garbage"));
    }
    EXPECT_EQ(capture.Count(Engine::LogType::Warning), 4);
    EXPECT_TRUE(capture.Contains("\"garbage\""));
    // The warning names the key but does not print the stored text.
    EXPECT_FALSE(capture.Contains("not base64"));
}

TEST_F(CPlayerPrefsTest, DeleteAllClearsEveryKeyIncludingOthersValues)
{
    CPlayerPrefs::SetInt("a", 1);
    CPlayerPrefs::SetString("b", "two");
    MMKV::SaveString("foreign", "raw");
    CPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(CPlayerPrefs::HasKey("a"));
    // Clears the whole store, so the key written directly through MMKV goes as well.
    CPlayerPrefs::DeleteAll();
    for (const char* key : {"a", "b", "foreign"})
        EXPECT_FALSE(CPlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(CPlayerPrefs::GetString("b", "default"), "default");
}

TEST_F(CPlayerPrefsTest, ValuesSurviveARestart)
{
    CPlayerPrefs::SetInt("user_level", 37);
    CPlayerPrefs::SetString("user_level_cache", "{\"time\":12.5}");
    // The values must come back from what was kept across the restart.
    Restart();
    EXPECT_EQ(CPlayerPrefs::GetInt("user_level"), 37);
    EXPECT_EQ(CPlayerPrefs::GetString("user_level_cache"), "{\"time\":12.5}");
}

// Data that cannot be used gives nullopt, while a key of the wrong length throws.
TEST(CryptoUtilityTest, TheStringAndLevelFormsRefuseWhatTheyCannotUse)
{
    const std::string key = "Bw3kQe6ZrYt1GhMn";
    EXPECT_EQ(CryptoUtility::EncryptString("", key), std::nullopt);
    EXPECT_EQ(CryptoUtility::DecryptString("", key), std::nullopt);
    EXPECT_EQ(CryptoUtility::DecryptString("@@@@", key), std::nullopt);
    EXPECT_EQ(CryptoUtility::DecryptString(*CryptoUtility::EncryptString("secret", key), "AAAAAAAAAAAAAAAA"),
              std::nullopt); // wrong key: bad padding (or, rarely, garbage; never the text)
    EXPECT_EQ(CryptoUtility::EncryptLevel("", key), std::nullopt);
    EXPECT_EQ(CryptoUtility::DecryptLevel({}, key), std::nullopt);
    // Three bytes are not a whole number of 16-byte cipher blocks.
    EXPECT_EQ(CryptoUtility::DecryptLevel({1, 2, 3}, key), std::nullopt);
    EXPECT_THROW(CryptoUtility::EncryptLevel("x", "short"), std::invalid_argument);

    auto bytes = CryptoUtility::EncryptLevel("{\"level\":1}", key);
    ASSERT_TRUE(bytes);
    // The JSON has 11 bytes, and 5 bytes of padding fill the single block.
    EXPECT_EQ(bytes->size(), 16u);
    EXPECT_EQ(CryptoUtility::DecryptLevel(*bytes, key), "{\"level\":1}");
    // The string form is the Base64 of the level form, so both share one cipher and one padding.
    EXPECT_EQ(CryptoUtility::ToBase64(*bytes), *CryptoUtility::EncryptString("{\"level\":1}", key));
}

TEST(CryptoUtilityTest, Base64IsStandardAndStrict)
{
    struct Case
    {
        std::string bytes;
        // The last case gives the six-bit groups 62, 63 and 60, so it covers "+" and "/", where
        // the URL-safe alphabet differs.
        std::string text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xfb\xff", "+/8="}};
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(CryptoUtility::ToBase64(bytes), c.text);
        EXPECT_EQ(CryptoUtility::FromBase64(c.text), bytes);
    }
    // In order: a length that is no multiple of 4, too few characters for one byte, a trailing
    // line break, a URL-safe character, and padding in the middle.
    for (const char* bad : {"Zg=", "Z===", "Zm9v\n", "Zm-v", "Z=g="})
        EXPECT_EQ(CryptoUtility::FromBase64(bad), std::nullopt) << bad;
}
