/*
 * Tests level generation from the bottom up: the solver on tiny hand-made boards, then the layout
 * families, then whole levels and the two tutorial boards. A board's layers become a SlotGraph,
 * which knows what locks what, and a list of group ids, one per slot, tells the Solver which tiles
 * match. The seeds of finished levels are proven again through the same Solve() helper, so the
 * small boards also vouch for the later checks.
 */
#include "GameScripts/Utilities/LevelCheck.h"
#include "Generator.h"
#include "Layouts.h"
#include "SlotGraph.h"
#include "Solver.h"

#include <gtest/gtest.h>

using GameScripts::Model::LevelLayer;
using GameScripts::Model::LevelLayers;
using namespace LevelGen;

namespace
{

// Ids are matched to slots by position, counted through the layers in key order and then through
// each layer's list. The node budget bounds the search.
SolveResult Solve(const LevelLayers& layers, const std::vector<int>& groups)
{
    const SlotGraph graph(layers);
    return Solver(graph, groups, Generator::NodeBudget).Solve();
}

TEST(LevelGenSolverTest, ProvesOnlyBoardsThatCanBeCleared)
{
    LevelLayers row;
    // Tiles are two units wide, so starts at 0, 2, 4 and 6 touch, and only the two ends are free
    // at first.
    row[0] = {LevelLayer(0, 0, 0), LevelLayer(0, 2, 0), LevelLayer(0, 4, 0), LevelLayer(0, 6, 0)};
    EXPECT_TRUE(Solve(row, {1, 2, 2, 1}).solved) << "the inner pair is locked by both ends until they go";
    EXPECT_FALSE(Solve(row, {1, 1, 2, 2}).solved) << "the free ends differ and lock the rest";

    LevelLayers stack;
    // The gap between 0 and 4 leaves no side neighbours, so only the covering layer locks. With
    // ids 1, 1, 2, 2 the covering pair matches and goes, and then the other pair is free.
    stack[0] = {LevelLayer(0, 0, 0), LevelLayer(0, 4, 0)};
    stack[1] = {LevelLayer(0, 0, 0), LevelLayer(0, 4, 0)};
    EXPECT_FALSE(Solve(stack, {1, 2, 1, 2}).solved) << "each tile lies under its own partner";
    EXPECT_FALSE(Solve(stack, {1, 2, 2, 1}).solved) << "each tile lies under the other's partner";
    EXPECT_TRUE(Solve(stack, {1, 1, 2, 2}).solved);
    EXPECT_FALSE(Solve(stack, {1, 1, 1, 2}).solved) << "an odd group can never be cleared";

    // A quarter overlap locks as fully as a whole one.
    LevelLayers quarter;
    // (0,0) and (1,1) share a single unit square and both carry id 1, so one locks the other. The
    // pair of 2s can go, but the 1s remain.
    quarter[0] = {LevelLayer(0, 0, 0), LevelLayer(4, 4, 0)};
    quarter[1] = {LevelLayer(1, 1, 0), LevelLayer(8, 8, 0)};
    EXPECT_FALSE(Solve(quarter, {1, 2, 1, 2}).solved);
    // So small a board is searched completely within the budget, so the verdict is a finding and
    // not a search cut short.
    EXPECT_FALSE(Solve(quarter, {1, 2, 1, 2}).exhausted);
}

TEST(LevelGenLayoutTest, EveryFamilyGivesSoundLayoutsAtEverySize)
{
    for (int f = 0; f < Layouts::FamilyCount(); ++f)
    {
        const Family& family = Layouts::FamilyAt(f);
        for (int size = 2; size <= 8; ++size)
        {
            // The second extent is one more than the first, except for brick families: size 8
            // gives 8 by 9, or 8 by 8 for bricks.
            const LevelLayers layers = Layouts::Build(family, size, size + 1 - (family.bricks ? 1 : 0), 7);
            int key = 0;
            for (const auto& [layer, list] : layers)
            {
                // Layer keys must run 0, 1, 2 and so on without a gap.
                ASSERT_EQ(layer, key++) << family.name;
                ASSERT_FALSE(list.empty()) << family.name;
                for (size_t i = 0; i < list.size(); ++i)
                {
                    // With tiles two units wide, eight along x start at 0 to 14 and nine along y
                    // at 0 to 16.
                    EXPECT_TRUE(list[i].x >= 0 && list[i].x <= 14 && list[i].y >= 0 && list[i].y <= 16) << family.name;
                    // Only slots of the same layer are compared; overlap between layers is what
                    // makes one tile cover another.
                    for (size_t j = i + 1; j < list.size(); ++j)
                        EXPECT_FALSE(SlotGraph::Overlap(list[i], list[j])) << family.name << " size " << size;
                }
            }
        }
    }
    EXPECT_GE(Layouts::FamilyCount(), 30);
}

TEST(LevelGenGeneratorTest, LevelsAreDeterministicValidAndProven)
{
    for (int level : {1, 6, 60, 600, 1200})
    {
        const std::optional<BuiltLevel> a = Generator::Build(level, 42);
        const std::optional<BuiltLevel> b = Generator::Build(level, 42);
        // Build() may return no level, and everything below dereferences both results.
        ASSERT_TRUE(a && b) << level;
        EXPECT_EQ(a->info, b->info) << level;
        EXPECT_EQ(GameScripts::Core::Utilities::LevelCheck::CheckLevel(a->info, level), "") << level;
        EXPECT_EQ(a->info.seeds.size(), static_cast<size_t>(Generator::SeedsPerLevel));
        EXPECT_LT(a->backCount, a->info.count);
        for (const auto& seed : a->info.seeds)
            EXPECT_TRUE(Solve(a->info.layers, seed.ids).solved) << level;
    }
    EXPECT_LT(Generator::Build(1, 42)->info.count, Generator::Build(600, 42)->info.count);
}

TEST(LevelGenGeneratorTest, TutorialGuidedPairsAreFreeInTheGuidedOrder)
{
    struct Pair
    {
        int row1, col1, row2, col2, layer;
    };
    // Indexed by step - 1, with the pairs in the order the player is led through them. A row is
    // compared with a slot's x and a column with its y.
    const std::vector<std::vector<Pair>> guided = {{{4, 4, 4, 8, 0}, {8, 3, 8, 9, 0}},
                                                   {{7, 4, 7, 8, 1}, {9, 4, 9, 8, 1}}};
    for (int step = 1; step <= 2; ++step)
    {
        const GameScripts::Model::LevelInfo info = Generator::Tutorial(step);
        EXPECT_EQ(GameScripts::Core::Utilities::LevelCheck::CheckLevel(info, 1), "");
        const SlotGraph graph(info.layers);
        // Turns a position into the flat index shared by the graph and the seed ids: with 10 slots
        // in layer 0, the third slot of layer 1 gets 12. Returns -1 when no slot is there.
        auto indexOf = [&](int row, int col, int layer)
        {
            int index = 0;
            for (const auto& [key, list] : info.layers)
            {
                for (const LevelLayer& slot : list)
                {
                    if (key == layer && slot.x == row && slot.y == col)
                        return index;
                    ++index;
                }
            }
            return -1;
        };
        SlotSet removed;
        for (const Pair& pair : guided[static_cast<size_t>(step - 1)])
        {
            const int a = indexOf(pair.row1, pair.col1, pair.layer);
            const int b = indexOf(pair.row2, pair.col2, pair.layer);
            ASSERT_GE(a, 0);
            ASSERT_GE(b, 0);
            // Tested against the pairs already removed, so an earlier pair may be what frees this
            // one. The pair itself is added only afterwards.
            EXPECT_TRUE(graph.IsFree(a, removed) && graph.IsFree(b, removed)) << "step " << step;
            EXPECT_EQ(info.seeds[0].ids[static_cast<size_t>(a)], info.seeds[0].ids[static_cast<size_t>(b)]);
            removed.Add(a);
            removed.Add(b);
        }
        // Solves the full board from the start, without the guided removals.
        EXPECT_TRUE(Solve(info.layers, info.seeds[0].ids).solved);
    }
}

} // namespace
