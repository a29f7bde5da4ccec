/*
 * Checks that preferences survive a restart, cope with damaged files and are saved at the right
 * moments. Values are held in a cache over prefs.json in the data folder: the first access reads
 * the file, setters mark the cache dirty, and Save writes it out. The tests write or read that
 * file directly to see both sides, and drop the cache, reset the world or move the folder to force
 * a new read.
 */
#include "CoreFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/PlayerPrefs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace Engine;

namespace
{

class Prefs : public CoreTest
{
protected:
    std::string PrefsFile() const { return (m_DataDir / "prefs.json").string(); }
    void WriteFile(const std::string& text) const
    {
        std::filesystem::create_directories(m_DataDir);
        // Binary mode keeps the bytes exactly as given, which the damaged samples need.
        std::ofstream(PrefsFile(), std::ios::binary) << text;
    }
    std::string ReadFile() const
    {
        std::ifstream in(PrefsFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

} // namespace

TEST_F(Prefs, ValuesSurviveRestart)
{
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetFloat("whole", 2.0f);
    // The quotes must be escaped in JSON, and the last three bytes form one UTF-8 character.
    PlayerPrefs::SetString("name", "Ada \"A\" \xE0\xB8\x81");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Saving goes through a temporary file, and none may be left behind.
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));

    PlayerPrefs::DropCache(); // a new process reads the file again
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f) << "a whole float stays a float";
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \"A\" \xE0\xB8\x81");
    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    // Asking for another type than the stored one gives the caller's default, not a conversion.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 7), 7) << "values are typed";
    EXPECT_EQ(PlayerPrefs::GetString("level", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);

    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(Prefs, CorruptFileGivesDefaultsOneLogLineAndIsReplacedWhole)
{
    // A cut-off object, valid JSON whose root is not an object, stray bytes, and a file with no
    // content.
    const char* corrupt[] = {"{\"level\": 3,", "[1,2,3]", "\x01\x02garbage", ""};
    for (const char* text : corrupt)
    {
        // Each round starts from a reset world, so the text written next is really read.
        World::Reset();
        WriteFile(text);
        Debug::Capture capture;
        EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1) << text;
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        EXPECT_EQ(PlayerPrefs::GetString("other", "x"), "x");
        // Three reads, one line: the failed load is remembered and not tried again for each key.
        EXPECT_EQ(capture.lines().size(), 1u) << "exactly one line for: " << text;

        PlayerPrefs::SetInt("fresh", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        auto saved = nlohmann::json::parse(ReadFile());
        // The file holds the new key alone, so nothing of the damaged text is carried over.
        EXPECT_EQ(saved, nlohmann::json({{"fresh", 5}}));
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(Prefs, ValuesOfOtherKindsAreDroppedWithOneLine)
{
    WriteFile(R"({"ok": 4, "list": [1], "flag": true, "big": 99999999999, "text": "t"})");
    Debug::Capture capture;
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("text"), "t");
    EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    // The list, the boolean and the number too large for a 32-bit int are dropped, and one line
    // gives their count of 3.
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("3 value(s)"));
}

TEST_F(Prefs, PauseAndQuitSaveDirtyValues)
{
    PlayerPrefs::SetInt("a", 1);
    // Nothing here calls Save: delivering the pause writes the dirty values, and so does the quit
    // further down.
    Player::PostPause(true);
    Player::Step(0.016f);
    EXPECT_FALSE(PlayerPrefs::isDirty());
    EXPECT_NE(ReadFile().find("\"a\""), std::string::npos);
    PlayerPrefs::SetInt("b", 2);
    Player::PostQuit();
    Player::Step(0.016f);
    EXPECT_NE(ReadFile().find("\"b\""), std::string::npos);
}

TEST_F(Prefs, UnwritableFolderIsReportedNotHidden)
{
    // Used only to create the data folder; the file itself makes way for a directory of the same
    // name.
    WriteFile("");
    std::filesystem::remove(PrefsFile());
    std::filesystem::create_directory(PrefsFile()); // a folder where the file should go: rename fails
    Debug::Capture capture;
    // Even a setter loads the existing values first, so the read error appears here, before any
    // save.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(capture.Count(LogType::Error), 1) << "the unreadable path is reported once";
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(capture.Count(LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(LogType::Error, "cannot write"));
    // A failed save keeps the values dirty, so a later one can still write them.
    EXPECT_TRUE(PlayerPrefs::isDirty());
    EXPECT_FALSE(std::filesystem::exists(PrefsFile() + ".tmp"));
}

TEST_F(Prefs, FollowsTheDataFolder)
{
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    auto other = m_DataDir / "other";
    // Changing the folder discards the cached values. Going back finds "a" again only because it
    // was saved before the move.
    Application::SetPersistentDataPath(other.string());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Application::SetPersistentDataPath(m_DataDir.string());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}
