/*
 * Deals tile faces over small boards and checks the result at three levels: one random deal, the
 * timed search that tries deals until one can be played out, and the coroutine that returns the
 * search result on the main thread. Deals are random, so most checks compare how often each face
 * occurs and not an exact layout. Dealt ids and the list from Unmatched run in parallel: index i
 * means the same position in both. The asynchronous tests must step engine frames themselves,
 * because the waiting coroutine resumes only through them.
 */
#include "BoardFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/Task.h"
#include "GameScripts/Game/GameShuffle.h"
#include "GameScripts/Game/GameShuffleRandom.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace MainGame::Core::Game;
using namespace BoardFixture;

namespace
{

std::vector<int> Dealt(const BoardSnapshot& board, int seed = 3)
{
    // Each call builds its own candidate, so nothing carries over between deals; Random has to run
    // before GetIds has a deal to return.
    GameShuffleRandom candidate(board, seed);
    candidate.Random();
    return candidate.GetIds();
}

// The (layer, index) of every unmatched tile in board order, as the dealt ids are listed.
std::vector<TileSnapshot> Unmatched(const BoardSnapshot& board)
{
    // The tiles are copies, so later edits to the board do not show in a list taken earlier. Take
    // it after the board is complete.
    std::vector<TileSnapshot> tiles;
    for (const auto& [key, list] : board)
    {
        for (const TileSnapshot& tile : list)
        {
            if (!tile.matched)
                tiles.push_back(tile);
        }
    }
    return tiles;
}

// Whether `lower` lies under `upper`, directly or through a chain of overlapping tiles of the same face.
bool SameFaceBeneath(const std::vector<TileSnapshot>& tiles, const std::vector<int>& ids, size_t upper)
{
    for (size_t i = 0; i < tiles.size(); ++i)
    {
        // Positions are in half-tiles, so two tiles overlap when row and column each differ by at
        // most 1: a tile at (1, 1) covers those at (0, 0), (0, 2), (2, 0) and (2, 2). The number
        // of layers between them does not matter.
        if (tiles[i].layer < tiles[upper].layer && ids[i] == ids[upper] &&
            std::abs(tiles[i].row - tiles[upper].row) <= 1 && std::abs(tiles[i].col - tiles[upper].col) <= 1)
            return true;
    }
    return false;
}

} // namespace

TEST(GameShuffleRandomTest, DealKeepsTheFacesOfTheUnmatchedTilesInBoardOrder)
{
    // 36 + 25 + 16 + 9 = 86 tiles. The two matched below carry faces 20 and 22, which leaves one
    // tile of each, so the 84 dealt faces include two without a partner.
    BoardSnapshot board = Pyramid(6, 4);
    board[1][3].matched = true;
    board[1][7].matched = true;
    for (int run = 0; run < 20; ++run)
    {
        const std::vector<int> ids = Dealt(board);
        ASSERT_EQ(ids.size(), Unmatched(board).size());
        EXPECT_EQ(Counted(ids), FaceCounts(board));
        // Faces on the board start at 1, so a 0 could not have come from any tile.
        EXPECT_EQ(Counted(ids).count(0), 0u);
    }
}

TEST(GameShuffleRandomTest, TwoLonePairsFillTheFirstStep)
{
    const BoardSnapshot board = Apart(4);
    const std::vector<int> ids = Dealt(board);
    EXPECT_EQ(Counted(ids), (std::map<int, int>{{1, 2}, {2, 2}}));
}

TEST(GameShuffleRandomTest, AFaceOfTwoTilesNeverLiesOverItsOwnFace)
{
    // Every face has two tiles, over four stacked layers.
    BoardSnapshot board = Pyramid(6, 4);
    // Pyramid's own faces repeat after 36, which would give faces 1 to 7 four tiles. Renumbering
    // gives 1, 1, 2, 2, ... up to 43, so each face has exactly two.
    int face = 1;
    for (auto& [key, tiles] : board)
    {
        for (TileSnapshot& tile : tiles)
            tile.id = (face++ + 1) / 2;
    }
    const std::vector<TileSnapshot> tiles = Unmatched(board);
    for (int run = 0; run < 50; ++run)
    {
        const std::vector<int> ids = Dealt(board, run);
        for (size_t i = 0; i < tiles.size(); ++i)
            ASSERT_FALSE(SameFaceBeneath(tiles, ids, i)) << "run " << run << " tile " << i;
    }
}

TEST(GameShuffleRandomTest, EveryPositionGetsAFaceWhenNoPlacementSucceeds)
{
    // A single stack never has two positions open at once, and face 4 has an odd tile.
    const BoardSnapshot board = Board(
        {Tile(0, 0, 0, 3), Tile(1, 0, 0, 3), Tile(2, 0, 0, 4), Tile(3, 0, 0, 4), Tile(4, 0, 0, 4), Tile(5, 0, 0, 3)});
    // Both faces have three tiles, so pairing alone cannot use them up. The counts must still add
    // up to all six positions.
    const std::vector<int> ids = Dealt(board);
    EXPECT_EQ(Counted(ids), (std::map<int, int>{{3, 3}, {4, 3}}));
}

TEST(GameShuffleRandomTest, EachFaceKeepsItsFaceDownCount)
{
    // Three of the four tiles of face 12 and one of face 25 were face down.
    BoardSnapshot board = Pyramid(4, 2); // 16 + 9 tiles, then one more to make pairs
    board[1].push_back(Tile(1, 7, 1, 0));
    // Pointers are collected only after the extra tile is added, since push_back can move a
    // layer's tiles and leave earlier pointers dangling.
    std::vector<TileSnapshot*> all;
    for (auto& [key, tiles] : board)
    {
        for (TileSnapshot& tile : tiles)
            all.push_back(&tile);
    }
    // Tiles 0 to 3 get face 12, the rest get pairs from 22 up: i = 4 and 5 give 22, i = 10 and 11
    // give 25, i = 25 gives 32.
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->id = i < 4 ? 12 : static_cast<int>(i / 2 + 20);
    all[0]->back = all[2]->back = all[3]->back = true;
    all[10]->back = true; // face 25
    const std::vector<TileSnapshot> tiles = Unmatched(board);
    // One object deals five times, as the search uses it: each deal chooses its face-down tiles afresh.
    for (int seed = 0; seed < 4; ++seed)
    {
        GameShuffleRandom candidate(board, seed);
        for (int deal = 0; deal < 5; ++deal)
        {
            candidate.Random();
            const std::vector<int> ids = candidate.GetIds();
            const std::vector<TilePlace> back = candidate.GetBackPosition();
            std::map<int, int> backFaces;
            for (const TilePlace& place : back)
            {
                // GetBackPosition names places and GetIds lists faces, so each place is looked up
                // among the tiles to find the index of its dealt face.
                for (size_t i = 0; i < tiles.size(); ++i)
                {
                    if (tiles[i].row == place.row && tiles[i].col == place.col && tiles[i].layer == place.layer)
                        ++backFaces[ids[i]];
                }
            }
            EXPECT_EQ(back.size(), 4u);
            EXPECT_EQ(backFaces, (std::map<int, int>{{12, 3}, {25, 1}}));
        }
    }
}

TEST(GameShuffleSearchTest, ABoardOfFreePairsTakesTheFirstCandidate)
{
    // Sixteen tiles that never touch are all free, so whatever the deal, each face has two free
    // tiles and the first candidate can be cleared.
    const GameShuffle::Outcome outcome = GameShuffle::Search(Apart(16), 9, std::chrono::milliseconds(600));
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.attempts, 1);
    EXPECT_EQ(Counted(outcome.ids), FaceCounts(Apart(16)));
}

TEST(GameShuffleSearchTest, AFullyMatchedMiddleLayerIsNoGap)
{
    // Layer 2 lies over layer 0 across the emptied layer 1.
    const BoardSnapshot board =
        Board({Tile(0, 0, 0, 1), Tile(0, 0, 4, 1), Tile(0, 0, 8, 2), Tile(0, 0, 12, 2), Tile(1, 0, 0, 3, false, true),
               Tile(1, 0, 4, 3, false, true), Tile(2, 0, 0, 4), Tile(2, 0, 4, 4)});
    // Six tiles take part. The matched pair of face 3 is left out of both the dealt ids and
    // FaceCounts.
    const GameShuffle::Outcome outcome = GameShuffle::Search(board, 5, std::chrono::milliseconds(600));
    EXPECT_TRUE(outcome.found);
    EXPECT_EQ(outcome.ids.size(), Unmatched(board).size());
    EXPECT_EQ(Counted(outcome.ids), FaceCounts(board));
}

class GameShuffleAsyncTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }

    // Steps frames until the task ends (the worker runs in real time).
    template <class T>
    static void RunUntilDone(const Engine::Task<T>& task)
    {
        // The loop is bounded so that a task which never ends fails the caller's IsCompleted check
        // after at least five seconds, and does not hang the run.
        for (int i = 0; i < 5000 && !task.IsCompleted(); ++i)
        {
            Engine::Player::Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(GameShuffleAsyncTest, ResultArrivesOnTheMainThreadWithItsLogLine)
{
    Engine::Debug::Capture capture;
    const BoardSnapshot board = Apart(10);
    GameShuffle shuffle(board, 4);
    EXPECT_TRUE(shuffle.GetBackPosition().empty());
    std::thread::id resumedOn;
    std::vector<int> result;
    // The closure is kept in a named variable because the suspended coroutine reaches its captures
    // through it; a temporary lambda would be gone by the time the result arrives.
    auto await = [&]() -> Engine::Task<>
    {
        result = co_await shuffle.ShuffleAsync(0.6f);
        resumedOn = std::this_thread::get_id();
    };
    Engine::Task<> task = await();
    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(Counted(result), FaceCounts(board));
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string line = capture.lines()[0].message;
    // A find from position 0 that returns 0 is a prefix test. The elapsed time in the middle
    // varies, so only the two ends of the line are compared.
    EXPECT_EQ(line.rfind("尝试次数: 1, 总耗时: ", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with(", 结果:true")) << line;
}

TEST_F(GameShuffleAsyncTest, NoPassingCandidateInTimeStillDealsEveryTile)
{
    Engine::Debug::Capture capture;
    // Four free tiles of one face never pass the simulation; two of them were face down.
    const BoardSnapshot board =
        Board({Tile(0, 0, 0, 5, true), Tile(0, 0, 4, 5), Tile(0, 0, 8, 5, true), Tile(0, 0, 12, 5)});
    GameShuffle shuffle(board, 4);
    Engine::Task<std::vector<int>> task = shuffle.ShuffleAsync(0.05f);
    RunUntilDone(task);
    ASSERT_TRUE(task.IsCompleted());
    // With a single face on the board the exact list is known, even though the deal is random and
    // the search ran out of time.
    EXPECT_EQ(task.GetResult(), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(shuffle.GetBackPosition().size(), 2u);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].message.ends_with(", 结果:false")) << capture.lines()[0].message;
}
