// Board geometry: tile counts and scale from the grid's bounds, tile positions with the layer shift, and the lower
// board of the two tutorial boards.
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Model/BoardSize.h"

#include <gtest/gtest.h>

namespace
{

using GameScripts::Model::BoardSize;
using MainGame::Manager::LevelMgr;

class BoardSizeTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        StartStore();
        OnLevel(5, 0);
    }

    // BoardSize takes no level argument, yet its height depends on the level, so LevelMgr must be
    // updated before a BoardSize is built.
    static void OnLevel(int level, int guideLevel)
    {
        SaveData::SetGameLevel(level);
        SaveData::SetGuideLevel(guideLevel);
        LevelMgr::S()->UpdateGameLevel();
    }
};

TEST_F(BoardSizeTest, ScaleFitsTheTighterSideAndIsCapped)
{
    // Columns 0..10 and rows 0..7: 6 tiles across, 5 down (7 is odd, so one more).
    const BoardSize size(1000, 2000, 0, 7, 0, 10, 2);
    // The width decides here: (1000 - 63) / 242 / 6 is about 0.645, while the height would allow
    // 2000 / 298 / 5, about 1.34.
    EXPECT_NEAR(size.scale, ((1000.0f - 21 - 42) / 242) / 6, 1e-5);
    EXPECT_FLOAT_EQ(size.width, 242 * size.scale);
    EXPECT_FLOAT_EQ(size.height, 298 * size.scale);
    EXPECT_FLOAT_EQ(size.offsetX, 22 * size.scale);
    EXPECT_FLOAT_EQ(size.offsetY, 28 * size.scale);
    EXPECT_FLOAT_EQ(size.offsetStartX, 42 * size.scale - 10.5f * size.scale);
    EXPECT_EQ(size.middle, 5);

    // At a height of 700 the rows are tighter: about 0.47 against 0.67 for the columns. The small
    // board would fit at about 10 and is capped at 0.85.
    const BoardSize tall(1000, 700, 0, 7, 0, 10, 0);
    EXPECT_NEAR(tall.scale, (700.0f / 298) / 5, 1e-5);
    const BoardSize small(5000, 5000, 0, 2, 0, 2, 0);
    EXPECT_FLOAT_EQ(small.scale, 0.85f);
    EXPECT_FLOAT_EQ(small.offsetStartX, -10.5f * 0.85f);
}

TEST_F(BoardSizeTest, TilePositionsStepHalfATileAndShiftPerLayer)
{
    const BoardSize size(1000, 2000, 0, 7, 0, 10, 2);
    // The outline is centred: x at column 0 = width/2 - width*12/4, y at row 0 = height*9/4 - height/2.
    EXPECT_FLOAT_EQ(size.x, size.width / 2 - size.width / 2 * 12 / 2);
    EXPECT_FLOAT_EQ(size.y, size.height / 2 * 9 / 2 - size.height / 2);
    // Row 4 is two tiles down and column 6 three tiles right. Layer 2 then shifts the tile two
    // steps left and up, which makes the stack look raised.
    const Engine::Vector3 p = size.GetTilePosition(4, 6, 2);
    EXPECT_FLOAT_EQ(p.x, size.x + 3 * size.width + size.offsetStartX - 2 * size.offsetX);
    EXPECT_FLOAT_EQ(p.y, size.y - 2 * size.height + 2 * size.offsetY);
    EXPECT_FLOAT_EQ(p.z, 0);

    // The same span of rows and columns, but starting at row 2 and column 4. The origin moves one
    // tile up and two left to make up for it, so the board stays centred.
    const BoardSize shifted(1000, 2000, 2, 9, 4, 14, 2);
    EXPECT_FLOAT_EQ(shifted.x, shifted.width / 2 - shifted.width / 2 * 12 / 2 - shifted.width * 2);
    EXPECT_FLOAT_EQ(shifted.y, shifted.height / 2 * 9 / 2 - shifted.height / 2 + shifted.height);
    EXPECT_EQ(shifted.middle, 9);
}

TEST_F(BoardSizeTest, TheTwoTutorialBoardsSitLower)
{
    const float normal = BoardSize(1000, 2000, 0, 7, 0, 10, 2).y;
    for (int guide : {1, 2})
    {
        OnLevel(1, guide);
        EXPECT_FLOAT_EQ(BoardSize(1000, 2000, 0, 7, 0, 10, 2).y, normal - 100) << guide;
    }
    OnLevel(1, 0);
    EXPECT_FLOAT_EQ(BoardSize(1000, 2000, 0, 7, 0, 10, 2).y, normal);
    // A guide number alone does not lower the board: on level 2 it is ignored, and only level 1
    // with guide 1 or 2 sits 100 lower.
    OnLevel(2, 1);
    EXPECT_FLOAT_EQ(BoardSize(1000, 2000, 0, 7, 0, 10, 2).y, normal);
}

} // namespace
