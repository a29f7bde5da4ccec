/*
 * Tests how a data record is loaded from, saved to and reset against a file in the persistent data
 * folder. A handler owns one record: Load fills it from the file or from defaults, a dirty flag
 * says whether it needs writing, and Save clears that flag. Encryption and the file name are set
 * on the handler before the first Load, because both decide which file is read and how. Failures
 * are reported by the return value of Load together with an error line in the log, and the record
 * remains usable.
 */
#include "Engine/Core/Player.h"
#include "LumoFramework/Scripts/Framework/DataRecordModule/DataClassHandler.h"
#include "LumoFramework/Scripts/Framework/DataRecordModule/RemoteConfResponse.h"
#include "LumoFramework/Tools/ToolsFixture.h"

#include <filesystem>
#include <stdexcept>
#include <string>

using Engine::LogType;
using Lumo::DataClassHandler;

namespace
{

// A minimal record: its default for a differs from the member initialiser, so a test can tell that
// the default hook ran and was not merely skipped.
struct Progress : Lumo::TDataClass<Progress>
{
    // The default file name derives from this text, so changing it makes the handler look for
    // another file.
    static constexpr const char* kFullName = "Game.Data.Progress";

    int a = 0;
    std::string b;
    LUMO_JSON_FIELDS(a, b)

    void InitWithDefaultData() override { a = 1; }
    void OnDataLoadFinish() override
    {
        ++loadFinished;
        // Lets file content trigger a failing hook, which is how one test raises an exception in
        // the middle of Load.
        if (b == "throw")
            throw std::runtime_error("bad hook");
    }
    int loadFinished = 0;
};

class DataClassHandlerTest : public ToolsFixture
{
protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        Engine::World::Reset();
    }

    // Repeats the handler's default naming: a hash of the type name when encryption is on, the
    // plain type name when it is off. It does not apply once SetFileName was called, and ENCRY
    // must be set before asking.
    std::string FilePath(const DataClassHandler<Progress>& handler) const
    {
        return DataClassHandler<Progress>::persistentDataPath4Recorder() +
               (handler.ENCRY ? Lumo::DataRecordDetail::StableHashText(Progress::kFullName) : Progress::kFullName);
    }

    // A fixture member is constructed before SetUp runs, so log lines from the set-up are captured
    // too.
    Engine::Debug::Capture m_Log;
};

TEST_F(DataClassHandlerTest, AMissingFileGivesDirtyDefaultsThatTheFirstSaveWritesEncrypted)
{
    DataClassHandler<Progress> handler;
    // A missing file counts as a successful load, without a log line; the defaults are marked
    // dirty so that the first save writes them.
    EXPECT_TRUE(handler.Load());
    ASSERT_NE(handler.data(), nullptr);
    EXPECT_EQ(handler.data()->a, 1);
    EXPECT_TRUE(handler.data()->isDirty());
    EXPECT_EQ(handler.data()->loadFinished, 1);

    const std::string path = FilePath(handler);
    EXPECT_EQ(handler.GetDataFilePathByType<Progress>(), path);
    EXPECT_TRUE(handler.Save());
    EXPECT_FALSE(handler.data()->isDirty());
    const std::string stored = Read(path);
    EXPECT_FALSE(stored.empty());
    // A quoted field name would appear in plain JSON, so its absence shows that the stored text is
    // encoded.
    EXPECT_EQ(stored.find("\"a\""), std::string::npos);

    std::filesystem::remove(path);
    // The record is clean, so this save succeeds without writing and the deleted file stays
    // missing. Only the forced save below recreates it.
    EXPECT_TRUE(handler.Save());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(handler.Save(true));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(m_Log.lines().empty());
}

TEST_F(DataClassHandlerTest, ASavedRecordLoadsBackCleanAndAGivenNameIsUsedAsItIs)
{
    {
        DataClassHandler<Progress> handler;
        handler.ENCRY = false;
        handler.SetFileName("progress.json");
        handler.Load();
        handler.data()->b = "kept";
        handler.data()->SetDataDirty();
        handler.Save();
    }
    DataClassHandler<Progress> handler;
    handler.ENCRY = false;
    handler.SetFileName("progress.json");
    EXPECT_TRUE(handler.Load());
    EXPECT_EQ(handler.data()->b, "kept");
    EXPECT_FALSE(handler.data()->isDirty());
    EXPECT_EQ(handler.GetData<Progress>(), handler.data());
    EXPECT_EQ(handler.GetData<Lumo::IDataClass>(), handler.data());
    EXPECT_TRUE(std::filesystem::exists(DataClassHandler<Progress>::persistentDataPath4Recorder() + "progress.json"));

    // Resetting replaces the record in memory with dirty defaults.
    handler.ResetAsNew();
    EXPECT_EQ(handler.data()->b, "");
    EXPECT_TRUE(handler.data()->isDirty());
}

TEST_F(DataClassHandlerTest, AnUnreadableFileIsReportedAndReplacedByDefaults)
{
    DataClassHandler<Progress> handler;
    handler.SetFileName("broken");
    // Encryption is on by default, so this plain text fails to decode. Load returns false, yet
    // leaves defaults that the next save can write.
    Write(DataClassHandler<Progress>::persistentDataPath4Recorder() + "broken", "not base64 at all");
    EXPECT_FALSE(handler.Load());
    EXPECT_EQ(handler.data()->a, 1);
    EXPECT_TRUE(handler.data()->isDirty());
    EXPECT_TRUE(m_Log.Contains(LogType::Error, "load broken data err:"));
    for (const Engine::LogLine& line : m_Log.lines())
        EXPECT_EQ(line.message.find("qhtzrkwmpva"), std::string::npos) << line.message;
}

TEST_F(DataClassHandlerTest, AFailingLoadHookIsLoggedAndTheRecordStays)
{
    DataClassHandler<Progress> handler;
    handler.ENCRY = false;
    Write(FilePath(handler), R"({"a": 5, "b": "throw"})");
    EXPECT_FALSE(handler.Load());
    // The value is 5 from the file and not the default 1: the fields were filled before the hook
    // threw, and the failure does not discard them.
    EXPECT_EQ(handler.data()->a, 5);
    EXPECT_TRUE(m_Log.Contains(LogType::Error, "save data load error:bad hook"));
}

TEST_F(DataClassHandlerTest, AutoSaveWritesADirtyRecordLateInTheFrameAndOnPause)
{
    DataClassHandler<Progress> handler;
    handler.Load();
    handler.EnableAutoSave();
    // Enabling twice must leave no second registration behind, since the single disable below has
    // to stop saving altogether.
    handler.EnableAutoSave();
    const std::string path = FilePath(handler);
    // The defaults are dirty because no file existed, so one frame is enough to write them.
    Engine::Player::Step(1.0f / 60);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(handler.data()->isDirty());

    std::filesystem::remove(path);
    handler.data()->SetDataDirty();
    // No frame is stepped before the checks, so a file can only come from the pause call itself.
    // Returning from pause writes nothing; entering it does.
    Lumo::UnityBehaviour::S()->OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(path));
    Lumo::UnityBehaviour::S()->OnApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(path));

    std::filesystem::remove(path);
    handler.DisableAutoSave();
    handler.data()->SetDataDirty();
    // With auto save off, even a dirty record survives a full frame unwritten.
    Engine::Player::Step(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DataClassHandlerTest, ToStringListsTheFieldsInOrderWithoutSeparators)
{
    Progress record;
    record.a = 1;
    record.b = "x";
    EXPECT_EQ(record.ToString(), "[name=a,value=1][name=b,value=x]");

    auto reply = Lumo::JsonHelper::ToObject<Lumo::RemoteConfResponse>(
        R"({"data": {"app": "mj", "k": "key", "ns": "n", "v": "1"}, "msg": "ok", "success": true})");
    // Checks that the nested "data" object is read into its own member along with the flag beside
    // it.
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->data.k, "key");
    EXPECT_TRUE(reply->success);
}

} // namespace
