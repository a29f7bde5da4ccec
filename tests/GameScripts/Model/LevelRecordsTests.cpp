/*
 * Pins the JSON text of the level and board records, and the encrypted level file that carries it.
 * The first test compares hand-filled records with their exact text, so a renamed, moved or
 * dropped member fails it. The second takes a text through a LevelInfo to a file and back,
 * decrypting the bytes once to plain text and once to a record. The last feeds in bytes that must
 * give no record.
 */
#include "Engine/Core/Debug.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Model/BoardCache.h"
#include "GameScripts/Model/LevelCache.h"
#include "GameScripts/Model/LevelInfo.h"
#include "GameScripts/Utilities/CryptoUtility.h"
#include "GameScripts/Utilities/LevelUtilities.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"

using namespace GameScripts::Model;
using GameScripts::Core::Utilities::LevelUtilities;

namespace
{

class LevelRecordsTest : public GameServicesTest
{
};

TEST_F(LevelRecordsTest, RecordsWriteEveryMemberInDeclarationOrder)
{
    LevelInfo info;
    info.level = 3;
    info.real = 3;
    info.count = 2;
    // The braces fill seed, groups and ids by position, so this line depends on the declaration
    // order too; the group entry follows on the next line.
    info.seeds.push_back({7, {}, {5, 5}});
    info.seeds[0].groups[5] = 0;
    info.layers[0] = {LevelLayer(0, 0, 0), LevelLayer(0, 2, 0)};
    EXPECT_EQ(Lumo::JsonHelper::ToJson(info),
              R"({"level":3,"guideLevel":0,"real":3,"count":2,"seeds":[{"seed":7,"groups":{"5":0},"ids":[5,5]}],)"
              R"("layers":{"0":[{"x":0,"y":0,"group":0,"back":false},{"x":0,"y":2,"group":0,"back":false}]}})");
    EXPECT_EQ(Lumo::JsonHelper::ToJson(LevelCache{}),
              R"({"level":0,"seed":0,"score":0,"time":0.0,"guideLayer":-1,"guide":false,"shuffle":0,"hint":0})");
    BoardCache board;
    board.level = 9;
    board.items[1] = {CardCache{36, 2, 4, 1, true, false}};
    EXPECT_EQ(Lumo::JsonHelper::ToJson(board),
              R"({"level":9,"finished":false,"items":{"1":[{"id":36,"row":2,"col":4,"layer":1,"merged":true,)"
              R"("back":false}]}})");
}

TEST_F(LevelRecordsTest, WrittenLevelFileDecryptsToTheSameMembersInTheSameOrder)
{
    // Layers out of key order and a stale count: the tool's reader keeps both as stored.
    const std::string text = R"({"level":12,"guideLevel":0,"real":12,"count":99,)"
                             R"("seeds":[{"seed":4,"groups":{"9":1,"2":1},"ids":[2,9,9,2]}],)"
                             R"("layers":{"1":[{"x":1,"y":1,"group":0,"back":false}],)"
                             R"("0":[{"x":0,"y":0,"group":0,"back":true},{"x":0,"y":2,"group":0,"back":false},)"
                             R"({"x":2,"y":0,"group":0,"back":false}]}})";
    const std::optional<LevelInfo> info = Lumo::JsonHelper::ToObject<LevelInfo>(text);
    ASSERT_TRUE(info);
    const std::string file = (m_DataDir / "level12").string();
    ASSERT_TRUE(LevelUtilities::WriteLevelFile(*info, file));

    const std::optional<std::vector<std::uint8_t>> bytes = Lumo::IOHelper::ReadFileBytes(file);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(CryptoUtility::DecryptLevel(*bytes), text) << "the file is the encrypted JSON text, nothing more";
    const std::optional<LevelInfo> back = LevelUtilities::DecryptLevelData(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *info);
    // The layers hold 1 + 3 = 4 tiles, so a reader that recounted would give 4 here.
    EXPECT_EQ(back->count, 99);
    // Layer 1 is stored before layer 0; a container sorted by key would begin with 0. Comparing
    // the two records alone could miss this, since both come from the same reader.
    EXPECT_EQ(back->layers.begin()->first, 1);
}

TEST_F(LevelRecordsTest, BytesThatDoNotDecryptGiveNoRecord)
{
    Engine::Debug::Capture log;
    EXPECT_FALSE(LevelUtilities::DecryptLevelData({}));
    EXPECT_FALSE(LevelUtilities::DecryptLevelData(std::vector<std::uint8_t>(32, 7)));
    // Encryption succeeds on any text here, so this refusal comes from reading the decrypted text
    // as JSON, not from the decryption.
    const auto notJson = CryptoUtility::EncryptLevel("not json");
    ASSERT_TRUE(notJson);
    EXPECT_FALSE(LevelUtilities::DecryptLevelData(*notJson));
}

} // namespace
