/*
 * Checks the rules by which a simulated board decides which tiles are free, which pairs can be
 * played and whether a board can be cleared. The first tests fix single rules on tiny boards. A
 * long randomized test then plays stacked boards down and, at each step, compares the counted,
 * incremental results with plain rescans written here. The last tests run whole playouts for the
 * shuffle and the combo simulation. In the hand-linked boards, faces hold pointers to the tiles
 * stored in layers, so tiles must be in place before faces are filled, links made and free states
 * computed, in that order.
 */
#include "BoardFixture.h"
#include "GameScripts/Game/GameComboSimulate.h"
#include "GameScripts/Game/GameShuffleRandom.h"
#include "GameScripts/Game/GameShuffleSimulate.h"
#include "GameScripts/Game/SimulateUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace MainGame::Core::Game;
using namespace BoardFixture;

namespace
{

// A simulated board of loose tiles (row, col, face, layer), linked as the simulations link theirs.
struct Simulated
{
    // The layers own the tiles and the faces only point at them, so a copy of this struct would
    // still point into the board it was copied from.
    SimulationLayers layers;
    SimulationFaces faces;

    explicit Simulated(std::initializer_list<SimulationItem> tiles)
    {
        int top = 0;
        for (const SimulationItem& tile : tiles)
        {
            layers[tile.layer].push_back(tile);
            top = std::max(top, tile.layer);
        }
        // This is a second pass because adding a tile can move the others in its layer; no pointer
        // is taken until the lists have stopped growing.
        for (auto& [key, list] : layers)
        {
            for (SimulationItem& tile : list)
                faces[tile.group].tiles.push_back(&tile);
        }
        SimulateUtils::LinkFaces(faces);
        SimulateUtils::LinkNeighbours(layers, top);
        SimulateUtils::UpdateCanTouch(layers);
    }

    SimulationItem& At(int layer, size_t index) { return layers[layer][index]; }
};

// A dealt candidate's positions as the shuffle simulation reads them, with the board's own faces.
GameShuffleRandom::PositionMap Positions(const BoardSnapshot& board)
{
    // Matched tiles are not filtered out here, so this suits boards on which every tile is still
    // in play.
    GameShuffleRandom::PositionMap map;
    for (const auto& [key, tiles] : board)
    {
        auto& list = map[key];
        for (const TileSnapshot& tile : tiles)
        {
            GameShuffleRandom::MahjongInfo& info = list.emplace_back();
            info.layer = tile.layer;
            info.group = tile.id;
            info.row = tile.row;
            info.col = tile.col;
        }
    }
    return map;
}

} // namespace

TEST(SimulationItemTest, FreeRuleOverTopsAndSides)
{
    // An item reads row, column, face, layer: {1, 1, 2, 1} is a face-2 tile on layer 1, half a
    // tile down and right of the one under test.
    struct Case
    {
        const char* name;
        std::initializer_list<SimulationItem> tiles;
        bool free;
    };
    // The tile under test is always the first of layer 0.
    const Case cases[] = {
        {"alone", {{0, 0, 1, 0}}, true},
        {"quarter covered from above", {{0, 0, 1, 0}, {1, 1, 2, 1}}, false},
        {"covered two layers up", {{0, 0, 1, 0}, {0, 0, 2, 2}}, false},
        {"neighbour on the right only", {{0, 2, 1, 0}, {1, 4, 2, 0}}, true},
        {"neighbour on the left only", {{0, 2, 1, 0}, {0, 0, 2, 0}}, true},
        {"neighbours on both sides", {{0, 2, 1, 0}, {0, 0, 2, 0}, {0, 4, 3, 0}}, false},
        {"three columns away is no neighbour", {{0, 2, 1, 0}, {0, 5, 2, 0}, {0, 0, 3, 0}}, true},
        {"two rows away is no neighbour", {{0, 2, 1, 0}, {2, 4, 2, 0}, {0, 0, 3, 0}}, true},
    };
    // The two "is no neighbour" cases also hold a real neighbour on the left, so wrongly counting
    // the distant tile would lock both sides and turn the result around.
    for (const Case& c : cases)
    {
        Simulated board(c.tiles);
        EXPECT_EQ(board.At(0, 0).canTouch(), c.free) << c.name;
    }
}

TEST(SimulationItemTest, MatchedNeighboursLockNothing)
{
    // The tile starts locked twice over: covered from above and held between neighbours at columns
    // 0 and 4. Removing the cover alone is not enough; one open side is needed too.
    Simulated board({{0, 2, 1, 0}, {0, 0, 2, 0}, {0, 4, 3, 0}, {0, 2, 4, 1}});
    SimulationItem& tile = board.At(0, 0);
    EXPECT_FALSE(tile.canTouch());
    board.At(1, 0).UpdateMatched(true);
    tile.UpdateCanTouch();
    EXPECT_FALSE(tile.canTouch()) << "still between two neighbours";
    board.At(0, 1).UpdateMatched(true);
    tile.UpdateCanTouch();
    EXPECT_TRUE(tile.canTouch());
}

TEST(SimulateUtilsTest, PairsAndGroupsByFreeCount)
{
    // Three free tiles of face 1, four of face 2, one of face 3.
    Simulated board({{0, 0, 1, 0},
                     {0, 4, 1, 0},
                     {0, 8, 1, 0},
                     {4, 0, 2, 0},
                     {4, 4, 2, 0},
                     {4, 8, 2, 0},
                     {4, 12, 2, 0},
                     {8, 0, 3, 0}});
    // Three free tiles make three pairs and four make six, while the single face-3 tile makes
    // none. The group count is smaller: one for three free tiles, two for four.
    const SimulateGroup group = SimulateUtils::GetAllCanMoveItems(board.faces, false);
    ASSERT_EQ(group.items.size(), 3u + 6u);
    EXPECT_EQ(group.groups, 1 + 2);
    const auto& face1 = board.faces[1];
    EXPECT_EQ(group.items[0], (std::vector<SimulationItem*>{face1.tiles[0], face1.tiles[1]}));
    EXPECT_EQ(group.items[1], (std::vector<SimulationItem*>{face1.tiles[0], face1.tiles[2]}));
    EXPECT_EQ(group.items[2], (std::vector<SimulationItem*>{face1.tiles[1], face1.tiles[2]}));
    // This is the number of groups, 3, and not the nine listed pairs.
    EXPECT_EQ(group.GetCount(), 3);
}

TEST(SimulateUtilsTest, PairsThatOpenNothingBecomeOneCombinedFirstChoice)
{
    // Face 1: two free tiles on top of two face-2 tiles; face 3: two free tiles covering nothing.
    Simulated board({{0, 0, 2, 0}, {0, 8, 2, 0}, {0, 0, 1, 1}, {0, 8, 1, 1}, {4, 0, 3, 0}, {4, 8, 3, 0}});
    // Playing face 1 uncovers both face-2 tiles, so it stays a choice of its own. Playing face 3
    // uncovers nothing, so it moves into the combined choice, which stands first although face 3
    // comes after face 1.
    const SimulateGroup group = SimulateUtils::GetAllCanMoveItems(board.faces, true);
    ASSERT_EQ(group.items.size(), 2u);
    EXPECT_EQ(group.items[0], (std::vector<SimulationItem*>{board.faces[3].tiles[0], board.faces[3].tiles[1]}))
        << "combined";
    EXPECT_EQ(group.items[1], (std::vector<SimulationItem*>{board.faces[1].tiles[0], board.faces[1].tiles[1]}))
        << "opens face 2";
}

TEST(SimulateUtilsTest, SafePairsAreTheLastTwoTilesOfAFaceBothFree)
{
    // Only face 1 qualifies. Face 2 has three tiles left, so which two to play is still open, and
    // one face-3 tile lies on the other.
    Simulated board({{0, 0, 1, 0}, {0, 4, 1, 0}, {4, 0, 2, 0}, {4, 4, 2, 0}, {4, 8, 2, 0}, {8, 0, 3, 0}, {8, 0, 3, 1}});
    const std::vector<SimulationItem*> merged = SimulateUtils::GetAllMergeItems(board.faces);
    EXPECT_EQ(merged, (std::vector<SimulationItem*>{board.faces[1].tiles[0], board.faces[1].tiles[1]}));
}

// The rules as first written, by scanning every tile and recounting every free state: the oracle of the counted,
// incremental rules.
std::vector<SimulationItem*> FreeByScan(const SimulationFace& face)
{
    // This reads the flags of the tiles and leaves the face's own free counter alone, so that the
    // counter can be checked against it.
    std::vector<SimulationItem*> free;
    for (SimulationItem* tile : face.tiles)
    {
        if (!tile->matched() && tile->canTouch())
            free.push_back(tile);
    }
    return free;
}

// Plays the pair on trial, recounts the free tiles of faces with at least two of them, then takes
// the pair back. `all` must hold those same tiles as counted before the move.
bool OpensSomethingByFullRecount(Simulated& board, const std::vector<SimulationItem*>& all,
                                 const std::vector<SimulationItem*>& moved)
{
    for (SimulationItem* tile : moved)
        tile->UpdateMatched(true);
    SimulateUtils::UpdateCanTouch(board.layers);
    int count = 0;
    for (const auto& [id, face] : board.faces)
    {
        const size_t free = FreeByScan(face).size();
        count += free >= 2 ? static_cast<int>(free) : 0;
    }
    // Both the matched flags and the free states are restored, since the caller tries the next
    // pair on the same board.
    for (SimulationItem* tile : moved)
        tile->UpdateMatched(false);
    SimulateUtils::UpdateCanTouch(board.layers);
    // If nothing opens, the count drops by exactly the two tiles played. Four free tiles of a lone
    // face go from 4 to 2, so nothing opened. Three go from 3 to 0, because a single free tile is
    // not counted, and 0 differs from 1, so that counts as opening something.
    return count != static_cast<int>(all.size()) - 2;
}

std::vector<SimulationItem*> MergeItemsByScan(const Simulated& board)
{
    std::vector<SimulationItem*> merged;
    for (const auto& [id, face] : board.faces)
    {
        const std::vector<SimulationItem*> free = FreeByScan(face);
        const auto unmatched =
            std::count_if(face.tiles.begin(), face.tiles.end(), [](const SimulationItem* t) { return !t->matched(); });
        // Both conditions are needed: a face with four tiles left and two free could still be
        // paired in other ways, and two left with one covered cannot be played yet.
        if (unmatched == 2 && free.size() == 2)
            merged.insert(merged.end(), free.begin(), free.end());
    }
    return merged;
}

// Takes two passes over the faces, because the trial recount needs the complete list of playable
// tiles before the first pair can be judged.
SimulateGroup CanMoveByScan(Simulated& board, bool fix)
{
    SimulateGroup group;
    std::vector<SimulationItem*> all;
    for (const auto& [id, face] : board.faces)
    {
        const std::vector<SimulationItem*> free = FreeByScan(face);
        if (free.size() < 2)
            continue;
        all.insert(all.end(), free.begin(), free.end());
        // Exactly four free tiles count as two groups; any other number from two up, five
        // included, counts as one.
        group.groups += free.size() == 4 ? 2 : 1;
    }
    std::vector<SimulationItem*> combined;
    for (const auto& [id, face] : board.faces)
    {
        const std::vector<SimulationItem*> free = FreeByScan(face);
        if (free.size() < 2)
            continue;
        for (auto& pair : SimulateUtils::GroupItems(free))
        {
            if (!fix || OpensSomethingByFullRecount(board, all, pair))
                group.items.push_back(pair);
            else
                combined.insert(combined.end(), pair.begin(), pair.end());
        }
    }
    // The combined list keeps repeats: when four free tiles of one face open nothing, their six
    // pairs add twelve entries, each tile three times.
    if (!combined.empty())
        group.items.insert(group.items.begin(), combined);
    return group;
}

// Flattens the free flags in board order. Tiles are marked as matched but not removed, so two of
// these lists can be compared position by position.
std::vector<bool> FreeStates(const Simulated& board)
{
    std::vector<bool> states;
    for (const auto& [key, tiles] : board.layers)
    {
        for (const SimulationItem& tile : tiles)
            states.push_back(tile.canTouch());
    }
    return states;
}

// Stacked boards whose faces repeat unevenly, played down as the shuffle's playouts play them (the last pairs of a
// face first, then one choice), with and without the combined first choice.
TEST(SimulateUtilsTest, CountedRulesAgreeWithAFullScanAtEveryStep)
{
    for (int seed = 0; seed < 20; ++seed)
    {
        // Even seeds play with the combined first choice and odd seeds without it, ten boards
        // each.
        const bool fix = seed % 2 == 0;
        // One seeded generator supplies both the faces and the moves, so a failing seed can be
        // replayed exactly.
        std::mt19937 random(static_cast<unsigned>(seed));
        Simulated board({});
        for (const auto& [key, tiles] : Pyramid(6, 4))
        {
            for (const TileSnapshot& tile : tiles)
                board.layers[key].emplace_back(tile.row, tile.col, static_cast<int>(random() % 9) + 1, tile.layer);
        }
        // The board was constructed empty, so its faces and links are built here, once all 86
        // tiles are in place; 3 is the top layer of the pyramid.
        for (auto& [key, tiles] : board.layers)
        {
            for (SimulationItem& tile : tiles)
                board.faces[tile.group].tiles.push_back(&tile);
        }
        SimulateUtils::LinkFaces(board.faces);
        SimulateUtils::LinkNeighbours(board.layers, 3);
        SimulateUtils::UpdateCanTouch(board.layers);
        // Each round matches at least one more tile or leaves the loop, so the play comes to an
        // end.
        while (true)
        {
            for (const auto& [id, face] : board.faces)
                ASSERT_EQ(face.free, static_cast<int>(FreeByScan(face).size())) << "seed " << seed << " face " << id;
            const std::vector<SimulationItem*> merge = SimulateUtils::GetAllMergeItems(board.faces);
            ASSERT_EQ(merge, MergeItemsByScan(board)) << "seed " << seed;
            // The last pairs are compared in both modes but played at once only with the combined
            // choice on. The round then restarts, because playing them may free other tiles.
            if (fix && !merge.empty())
            {
                SimulateUtils::MatchTiles(merge);
                continue;
            }
            const std::vector<bool> before = FreeStates(board);
            const SimulateGroup group = SimulateUtils::GetAllCanMoveItems(board.faces, fix);
            // This must come before CanMoveByScan, whose full recount would repair any free state
            // left wrong and so hide it.
            ASSERT_EQ(FreeStates(board), before) << "free states put back";
            const SimulateGroup expected = CanMoveByScan(board, fix);
            ASSERT_EQ(group.items, expected.items) << "seed " << seed;
            ASSERT_EQ(group.groups, expected.groups) << "seed " << seed;
            if (group.items.empty())
                break;
            SimulateUtils::MatchTiles(group.items[random() % group.items.size()]);
            // The states left by MatchTiles are saved before the full recount overwrites them; the
            // two must agree.
            const std::vector<bool> incremental = FreeStates(board);
            SimulateUtils::UpdateCanTouch(board.layers);
            ASSERT_EQ(incremental, FreeStates(board)) << "seed " << seed;
        }
    }
}

TEST(GameShuffleSimulateTest, OutcomesOfSmallBoards)
{
    struct Case
    {
        const char* name;
        BoardSnapshot board;
        int playouts;
        bool cleared;
    };
    // A board clears only if some playout removes everything. Twelve free tiles in pairs need just
    // one playout, since no choice can go wrong, while the stacked pairs show two free tiles of
    // different faces and never get a first move.
    const Case cases[] = {
        {"one pair side by side", Board({Tile(0, 0, 0, 7), Tile(0, 0, 2, 7)}), 20, true},
        {"no playout", Board({Tile(0, 0, 0, 7), Tile(0, 0, 2, 7)}), 0, false},
        {"pairs stacked on themselves", Board({Tile(0, 0, 0, 1), Tile(1, 0, 0, 1), Tile(0, 0, 8, 2), Tile(1, 0, 8, 2)}),
         20, false},
        {"every face two free tiles", Apart(12), 1, true},
        // Four free tiles of one face open nothing, so they form the combined choice, which counts one pair for
        // all four: the playout never reaches a count of zero.
        {"one face four free tiles", Board({Tile(0, 0, 0, 5), Tile(0, 0, 4, 5), Tile(0, 0, 8, 5), Tile(0, 0, 12, 5)}),
         20, false},
    };
    for (const Case& c : cases)
    {
        const GameShuffleRandom::PositionMap positions = Positions(c.board);
        EXPECT_EQ(GameShuffleSimulate(positions).Simulate(c.playouts), c.cleared) << c.name;
    }
}

// The search plays every candidate through one simulation: it must play the faces the positions hold now.
TEST(GameShuffleSimulateTest, ASimulationPlaysTheFacesDealtSinceItsLastRun)
{
    GameShuffleRandom::PositionMap positions =
        Positions(Board({Tile(0, 0, 0, 1), Tile(0, 0, 8, 2), Tile(1, 0, 0, 1), Tile(1, 0, 8, 2)}));
    // One simulation serves all four runs while the faces change underneath it, so `positions` has
    // to outlive it and each run has to read the faces anew.
    GameShuffleSimulate simulation(positions);
    EXPECT_FALSE(simulation.Simulate(20)) << "each face stacked on itself";
    // Both lower tiles become face 2 and both upper ones face 1: the upper pair is free at once
    // and its removal frees the lower pair.
    positions[0][0].group = positions[0][1].group = 2;
    positions[1][0].group = positions[1][1].group = 1;
    EXPECT_TRUE(simulation.Simulate(20)) << "one face on top of the other";
    positions[0][1].group = positions[1][0].group = 1;
    positions[0][0].group = positions[1][1].group = 2;
    EXPECT_FALSE(simulation.Simulate(20)) << "crossed: the two free tiles differ";
    positions[0][0].group = positions[1][0].group = 1;
    positions[0][1].group = positions[1][1].group = 2;
    EXPECT_FALSE(simulation.Simulate(20)) << "stacked again";
}

TEST(GameComboSimulateTest, FivePairsLeftGiveTheFivePairsInPlayOrder)
{
    BoardSnapshot board = Apart(10);
    board[0].push_back(Tile(0, 8, 0, 30, false, true)); // matched tiles take no part
    GameComboSimulate combo(board);
    ASSERT_TRUE(combo.Simulate(20));
    // The steps exist only after a successful Simulate, hence the assertion before this call.
    const auto steps = combo.GetStep(false);
    ASSERT_EQ(steps.size(), 5u);
    std::set<int> faces;
    for (const auto& pair : steps)
    {
        // A step names a tile by its layer and its index in that layer's list on the board, so it
        // can be looked up directly.
        const TileSnapshot& first = board[pair[0].layer][static_cast<size_t>(pair[0].index)];
        const TileSnapshot& second = board[pair[1].layer][static_cast<size_t>(pair[1].index)];
        EXPECT_EQ(first.id, second.id);
        EXPECT_FALSE(first.matched);
        EXPECT_NE(pair[0], pair[1]);
        faces.insert(first.id);
    }
    // Five different faces in five steps show that no pair is listed twice.
    EXPECT_EQ(faces.size(), 5u);
}

TEST(GameComboSimulateTest, SevenPairsClearButAreNoPerfectFinish)
{
    const BoardSnapshot board = Apart(14);
    GameComboSimulate combo(board);
    ASSERT_TRUE(combo.Simulate(20));
    // With false, seven pairs give no steps although the board clears; with true, the same run
    // returns all seven.
    EXPECT_TRUE(combo.GetStep(false).empty());
    EXPECT_EQ(combo.GetStep(true).size(), 7u);
}

TEST(GameComboSimulateTest, AFaceStackedOnItselfFailsEveryPlayout)
{
    // The four spread pairs can be played, but the lower face-9 tile stays under its only partner,
    // so no playout can finish.
    BoardSnapshot board = Apart(8);
    board[0].push_back(Tile(0, 20, 0, 9));
    board[1].push_back(Tile(1, 20, 0, 9));
    GameComboSimulate combo(board);
    EXPECT_FALSE(combo.Simulate(20));
}
