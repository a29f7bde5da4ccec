/*
 * Checks the validation of level files and saved games, and the scoring and picture rules beside
 * it. The validators return an empty string for good data and a message otherwise. Most tests
 * start from a small valid value, damage one thing in a fresh copy and expect some message, so
 * each case stands for one rule. The wording of the messages is not compared.
 */
#include "GameScripts/Utilities/GameUtilities.h"
#include "GameScripts/Utilities/LevelCheck.h"
#include "GameScripts/Utilities/LevelFaces.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace GameScripts::Model;
using namespace GameScripts::Core::Utilities;

namespace
{

// Two layers, four slots, one seed of two groups.
LevelInfo SmallLevel()
{
    // Three slots on layer 0 and one on layer 1 make four, so the seed needs four ids. Each id
    // must be a key in groups, and here 3 and 8 appear twice each.
    LevelInfo info;
    info.layers[0] = {LevelLayer(0, 0, 0), LevelLayer(0, 4, 0), LevelLayer(2, 0, 0)};
    info.layers[1] = {LevelLayer(1, 1, 0)};
    LevelSeed seed;
    seed.groups[3] = 0;
    seed.groups[8] = 0;
    seed.ids = {3, 8, 8, 3};
    info.seeds.push_back(seed);
    return info;
}

TEST(LevelCheckTest, LevelsThatCouldMisindexAreRejected)
{
    // Each entry pairs a name for the failure message with a change that breaks one rule of the
    // small level.
    const std::vector<std::pair<const char*, std::function<void(LevelInfo&)>>> cases = {
        {"no layers", [](LevelInfo& i) { i.layers.clear(); }},
        {"a gap in the layer keys", [](LevelInfo& i) { i.layers[3] = {LevelLayer(0, 8, 0)}; }},
        {"an empty layer", [](LevelInfo& i) { i.layers[2]; }},
        {"a negative layer key", [](LevelInfo& i) { i.layers[-1] = {LevelLayer(0, 8, 0)}; }},
        {"a slot off the grid", [](LevelInfo& i) { i.layers[0][0].y = 17; }},
        {"a negative row", [](LevelInfo& i) { i.layers[0][0].x = -1; }},
        {"no seed", [](LevelInfo& i) { i.seeds.clear(); }},
        {"ids shorter than the slots", [](LevelInfo& i) { i.seeds[0].ids.pop_back(); }},
        {"ids longer than the slots", [](LevelInfo& i) { i.seeds[0].ids.push_back(3); }},
        {"an id that is no group", [](LevelInfo& i) { i.seeds[0].ids[1] = 4; }},
        {"a seed without groups", [](LevelInfo& i) { i.seeds[0].groups.clear(); }},
        {"more groups than faces",
         [](LevelInfo& i)
         {
             // Adds 40 groups to the two already there. The 42 are more than the 36 faces that
             // level 16 has.
             for (int g = 0; g < 40; ++g)
                 i.seeds[0].groups[100 + g] = 0;
         }},
        {"a tutorial face that is no picture",
         [](LevelInfo& i)
         {
             // The slot's group is set to 37 together with guideLevel, which turns the level into
             // a tutorial whose slots name their faces.
             i.guideLevel = 1;
             i.layers[0][0].group = 37;
         }},
    };
    // The undamaged level has to pass first; otherwise each case below could be rejected for a
    // reason of its own making.
    ASSERT_EQ(LevelCheck::CheckLevel(SmallLevel(), 1), "");
    for (const auto& [name, spoil] : cases)
    {
        // A fresh level for each case, so the damage does not add up.
        LevelInfo info = SmallLevel();
        spoil(info);
        EXPECT_NE(LevelCheck::CheckLevel(info, 20), "") << name;
    }
}

TEST(LevelCheckTest, GroupLimitFollowsTheFaceListOfTheLevel)
{
    LevelInfo info = SmallLevel();
    info.seeds[0].groups.clear();
    // 32 groups are one more than the 31 faces of level 4 and just fit at level 5, so the same
    // data must fail and then pass.
    for (int g = 0; g < 32; ++g)
        info.seeds[0].groups[g] = 0;
    // Only groups 0 and 1 are used by the four slots. The limit counts the groups of the seed, not
    // the ids in use.
    info.seeds[0].ids = {0, 0, 1, 1};
    EXPECT_NE(LevelCheck::CheckLevel(info, 4), "") << "31 faces below level 5";
    EXPECT_EQ(LevelCheck::CheckLevel(info, 5), "");
    EXPECT_EQ(LevelFaces::FaceCountAt(1), 31);
    EXPECT_EQ(LevelFaces::FaceCountAt(8), 33);
    EXPECT_EQ(LevelFaces::FaceCountAt(11), 34);
    EXPECT_EQ(LevelFaces::FaceCountAt(15), 35);
    EXPECT_EQ(LevelFaces::FaceCountAt(16), 36);
    // Compares the order of the first ten faces as well as which they are.
    const std::vector<int> five = LevelFaces::FacesAt(5);
    EXPECT_EQ(std::vector<int>(five.begin(), five.begin() + 10),
              (std::vector<int>{1, 10, 19, 32, 34, 2, 20, 8, 3, 26}));
}

TEST(LevelCheckTest, SavedRecordsWithOutOfRangeNumbersAreRejected)
{
    // A record with nothing set is valid, so each case below fails only through the one field it
    // changes.
    EXPECT_EQ(LevelCheck::CheckLevelCache(LevelCache{}), "");
    const std::vector<std::pair<const char*, std::function<void(LevelCache&)>>> cases = {
        {"negative seed", [](LevelCache& c) { c.seed = -1; }},
        {"negative score", [](LevelCache& c) { c.score = -5; }},
        {"negative hints", [](LevelCache& c) { c.hint = -1; }},
        {"negative time", [](LevelCache& c) { c.time = -1.0f; }},
        {"infinite time", [](LevelCache& c) { c.time = std::numeric_limits<float>::infinity(); }},
        {"guide layer below -1", [](LevelCache& c) { c.guideLayer = -2; }},
    };
    for (const auto& [name, spoil] : cases)
    {
        LevelCache cache;
        spoil(cache);
        EXPECT_NE(LevelCheck::CheckLevelCache(cache), "") << name;
    }

    // The fourth number of each card is its layer and has to match the key it is filed under.
    BoardCache board;
    board.items[0] = {CardCache{1, 0, 0, 0, false, false}, CardCache{1, 0, 2, 0, true, false}};
    board.items[1] = {CardCache{360, 1, 1, 1, false, true}};
    EXPECT_EQ(LevelCheck::CheckBoardCache(board), "");
    BoardCache resumed = board;
    // The empty list keeps the keys running 0, 1, 2, 3 without a gap, so the cards on layer 3 stay
    // valid.
    resumed.items[2] = {};
    resumed.items[3] = {CardCache{5, 2, 2, 3, false, false}};
    EXPECT_EQ(LevelCheck::CheckBoardCache(resumed), "") << "a fully matched layer is kept as an empty list";
    const std::vector<std::pair<const char*, std::function<void(BoardCache&)>>> boardCases = {
        {"no layers", [](BoardCache& b) { b.items.clear(); }},
        {"no cards",
         [](BoardCache& b)
         {
             // Both layers stay in the map, so this differs from having no layers: a board needs
             // at least one card.
             b.items[0].clear();
             b.items[1].clear();
         }},
        {"a card filed under another layer", [](BoardCache& b) { b.items[0][0].layer = 1; }},
        {"a card off the grid", [](BoardCache& b) { b.items[0][0].row = 15; }},
        {"an unknown picture", [](BoardCache& b) { b.items[1][0].id = 354; }},
        {"a gap in the layer keys",
         [](BoardCache& b) {
             b.items[5] = {CardCache{1, 0, 0, 5, false, false}};
         }},
    };
    for (const auto& [name, spoil] : boardCases)
    {
        // Copied from the valid board each time, so one case cannot cause the failure of the next.
        BoardCache spoilt = board;
        spoil(spoilt);
        EXPECT_NE(LevelCheck::CheckBoardCache(spoilt), "") << name;
    }
}

TEST(GameUtilitiesTest, MatchScoreFollowsTheComboTable)
{
    // Most combos add 50 a step up to 500: 1 gives 100, 4 gives 250, 9 gives 500. The multiples of
    // 5 pay more than that line: 5 gives 360 instead of 300, 10 to 20 give 590, and 25 and 30 give
    // 650.
    const std::vector<std::pair<int, int>> table = {{1, 100},  {2, 150},  {4, 250},  {5, 360},  {6, 350},
                                                    {9, 500},  {10, 590}, {11, 500}, {15, 590}, {20, 590},
                                                    {24, 500}, {25, 650}, {26, 500}, {30, 650}, {31, 500}};
    for (const auto& [combo, points] : table)
        EXPECT_EQ(GameUtilities::GetAddScore(false, combo), points) << combo;
    // With the first argument true, combo 5 gives 200 instead of the 360 in the table.
    EXPECT_EQ(GameUtilities::GetAddScore(true, 5), 200);
}

TEST(GameUtilitiesFaces, BonusPicturesMatchAsTheirFamily)
{
    // The values sit at the edges of the ranges: 349 stays as it is, 350 to 359 become 35, and 360
    // onwards becomes 36.
    const std::pair<int, int> cases[] = {{1, 1},    {34, 34},  {35, 35},  {36, 36},  {349, 349},
                                         {350, 35}, {353, 35}, {359, 35}, {360, 36}, {363, 36}};
    for (const auto& [id, match] : cases)
        EXPECT_EQ(GameUtilities::FormatMahjongId(id), match) << id;
}

} // namespace
