/*
 * Turns a level number into a plan, then tries the closest layouts of the planned family until one
 * yields enough proven seeds. For each layout, FillPairs finds an order of removal, MakeSeed
 * spreads the groups over those pairs, and the solver confirms the result. All random choices of a
 * level come from one Rng passed down by reference, so adding, dropping or reordering a draw
 * changes every later choice for that level. The tutorial boards are fixed and use no randomness.
 */
#include "Generator.h"

#include "GameScripts/Utilities/LevelCheck.h"
#include "GameScripts/Utilities/LevelFaces.h"
#include "Layouts.h"
#include "Rng.h"
#include "SlotGraph.h"
#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace LevelGen
{

namespace
{

using GameScripts::Model::LevelInfo;
using GameScripts::Model::LevelLayer;
using GameScripts::Model::LevelLayers;
using GameScripts::Model::LevelSeed;

// Shared by all seeds of one candidate layout, not granted to each seed.
constexpr int kFillAttempts = 64;
// The largest board: 144 tiles, the classic set.
constexpr int kMaxTiles = 144;

// Targets rather than results: the layout may miss the tile count, and a small board may hold
// fewer groups.
struct Plan
{
    int family;
    int tiles;
    int maxLayers;
    int groups;
    int back;
};

// Every sixth level is a breather and the one after it eases in.
double Ease(int level)
{
    if (level <= 6)
        return 1.0;
    // Level 12 gets 0.6, level 13 gets 0.85 and level 14 is back at 1.0.
    switch (level % 6)
    {
    case 0:
        return 0.6;
    case 1:
        return 0.85;
    default:
        return 1.0;
    }
}

Plan PlanFor(int level)
{
    Plan plan{};
    static constexpr int kFirstFamilies[] = {0, 35, 1, 2, 0, 13};
    // Needs level 1 or higher, as the first six levels index the table directly. After that, 11
    // and 36 share no factor, so 36 levels in a row use every family once; level 7 gives 77 % 36 =
    // 5.
    plan.family = level <= 6 ? kFirstFamilies[level - 1] : (level * 11) % Layouts::FamilyCount();
    const double ramp = std::pow(std::min(1.0, (level - 1) / 360.0), 0.8);
    const double ease = Ease(level);
    // The ramp is full from level 361 on. Level 363 plans 144 tiles, while the breather at 366
    // plans 144 * 0.6, rounded to 86.
    plan.tiles = static_cast<int>(std::lround((level <= 10 ? 16 + 2 * level : 36 + 108 * ramp) * ease));
    const int layers = level <= 5 ? 1 : level <= 15 ? 2 : level <= 40 ? 3 : level <= 120 ? 4 : level <= 300 ? 5 : 7;
    // 0.7 lies between the two eased factors, so only a breather loses a layer: level 18 plans 2
    // instead of 3.
    plan.maxLayers = std::max(1, ease < 0.7 ? layers - 1 : layers);
    const double groupRamp = std::pow(std::min(1.0, (level - 1) / 250.0), 0.7);
    plan.groups = std::min(static_cast<int>(std::lround(6 + 30 * groupRamp)),
                           GameScripts::Core::Utilities::LevelFaces::FaceCountAt(level));
    // Level 20 gives 10 / 40 + 1 = 1, and level 610 reaches the cap of 16.
    const int back = level < 20 ? 0 : std::min(16, (level - 10) / 40 + 1);
    plan.back = ease < 0.7 ? back / 2 : back;
    return plan;
}

// Drops the last slot of the top layer (and the layer when it empties) so the slot count is even.
void MakeEven(LevelLayers& layers)
{
    // Tiles leave in pairs, so an odd board could never be cleared. An empty layout counts as even
    // and returns before the top layer is read.
    if (Layouts::SlotCount(layers) % 2 == 0)
        return;
    const int topKey = static_cast<int>(layers.size()) - 1;
    std::vector<LevelLayer>& top = layers[topKey];
    top.pop_back();
    if (top.empty())
    {
        LevelLayers trimmed;
        for (auto& [key, list] : layers)
        {
            if (key != topKey)
                trimmed[key] = std::move(list);
        }
        layers = std::move(trimmed);
    }
}

// Candidate layouts of the family, the closest to the planned tile count first.
std::vector<LevelLayers> Candidates(const Plan& plan)
{
    const Family& family = Layouts::FamilyAt(plan.family);
    std::vector<std::pair<int, LevelLayers>> scored;
    for (int rows = 2; rows <= 8; ++rows)
    {
        // Shifted brick rows need an extra half column: 8 columns take 17 of the 18, 9 would take
        // 19.
        for (int cols = 2; cols <= (family.bricks ? 8 : 9); ++cols)
        {
            LevelLayers layers = Layouts::Build(family, rows, cols, plan.maxLayers);
            MakeEven(layers);
            const int count = Layouts::SlotCount(layers);
            if (count < 4 || count > kMaxTiles)
                continue;
            // One tile of difference costs 8 and the row-column gap at most 7, so the gap only
            // decides between equal tile distances. A 6 x 9 lattice with 58 slots for 60 planned
            // scores 2 * 8 + 3 = 19.
            scored.emplace_back(std::abs(count - plan.tiles) * 8 + std::abs(rows - cols), std::move(layers));
        }
    }
    // Equal scores keep their row-then-column order, so the choice does not vary between standard
    // libraries.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LevelLayers> result;
    for (size_t i = 0; i < scored.size() && i < 6; ++i)
        result.push_back(std::move(scored[i].second));
    return result;
}

// One pair order by reverse filling; empty when the fill gets stuck.
std::vector<std::pair<int, int>> FillPairs(const SlotGraph& graph, Rng& rng)
{
    std::vector<std::pair<int, int>> pairs;
    SlotSet removed;
    std::vector<int> free;
    for (int left = graph.size(); left > 0; left -= 2)
    {
        free.clear();
        for (int s = 0; s < graph.size(); ++s)
        {
            if (!removed.Has(s) && graph.IsFree(s, removed))
                free.push_back(s);
        }
        // Happens when, say, the last two slots lie on top of each other: only the upper one is
        // free.
        if (free.size() < 2)
            return {};
        const int a = free[static_cast<size_t>(rng.Below(static_cast<int>(free.size())))];
        int b = a;
        while (b == a)
            b = free[static_cast<size_t>(rng.Below(static_cast<int>(free.size())))];
        // Both slots were free at the same moment, so the pair order is itself a way to clear the
        // board.
        removed.Add(a);
        removed.Add(b);
        pairs.emplace_back(a, b);
    }
    return pairs;
}

// Groups 1..n spread over the pairs as evenly as possible, in a random order.
std::optional<LevelSeed> MakeSeed(const SlotGraph& graph, int groups, Rng& rng)
{
    const std::vector<std::pair<int, int>> pairs = FillPairs(graph, rng);
    if (pairs.empty())
        return std::nullopt;
    const int groupCount = std::min(groups, static_cast<int>(pairs.size()));
    std::vector<int> owner(pairs.size());
    // 8 pairs and 3 groups give 1,2,3,1,2,3,1,2: two groups of 6 tiles and one of 4. The cap above
    // leaves no group without a pair.
    for (size_t i = 0; i < owner.size(); ++i)
        owner[i] = static_cast<int>(i) % groupCount + 1;
    for (int n = static_cast<int>(owner.size()); n > 1; --n)
        std::swap(owner[static_cast<size_t>(n - 1)], owner[static_cast<size_t>(rng.Below(n))]);

    LevelSeed seed;
    seed.seed = 1 + rng.Below(0x7FFFFFFE);
    seed.ids.assign(static_cast<size_t>(graph.size()), 0);
    for (int g = 1; g <= groupCount; ++g)
        seed.groups[g] = 0;
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        seed.ids[static_cast<size_t>(pairs[i].first)] = owner[i];
        seed.ids[static_cast<size_t>(pairs[i].second)] = owner[i];
        seed.groups[owner[i]] += 2;
    }
    return seed;
}

} // namespace

std::optional<BuiltLevel> Generator::Build(int level, std::uint64_t masterSeed)
{
    const Plan plan = PlanFor(level);
    // Each level starts its own stream, so the result does not depend on which levels were built
    // before. The unsigned product may wrap without harm.
    Rng rng(masterSeed ^ (static_cast<std::uint64_t>(level) * 0xD1B54A32D192ED03ull));
    for (LevelLayers& layers : Candidates(plan))
    {
        const SlotGraph graph(layers);
        BuiltLevel built;
        built.family = Layouts::FamilyAt(plan.family).name;
        for (int attempt = 0; attempt < kFillAttempts && built.info.seeds.size() < SeedsPerLevel; ++attempt)
        {
            std::optional<LevelSeed> seed = MakeSeed(graph, plan.groups, rng);
            if (!seed)
                continue;
            // A seed that is not proven is dropped and costs one attempt; its nodes still count.
            const SolveResult proof = Solver(graph, seed->ids, BuildBudget).Solve();
            built.nodes += proof.nodes;
            if (proof.solved)
                built.info.seeds.push_back(std::move(*seed));
        }
        if (built.info.seeds.size() < SeedsPerLevel)
            continue;
        built.info.level = level;
        built.info.real = level;
        // The graph keeps its own copy of the positions, so the layers can be moved out here. The
        // count has to be taken after the move.
        built.info.layers = std::move(layers);
        built.info.count = built.info.SlotCount();
        // Leaves at least one tile face up, as the checker demands.
        built.backCount = std::min(plan.back, built.info.count - 1);
        if (!GameScripts::Core::Utilities::LevelCheck::CheckLevel(built.info, level).empty())
            continue;
        return built;
    }
    return std::nullopt;
}

// Any step other than 1 gives the second board.
LevelInfo Generator::Tutorial(int step)
{
    // Faces are match ids of the first faces a player meets.
    LevelInfo info;
    info.level = 1;
    info.guideLevel = step;
    if (step == 1)
    {
        // Guided: (4, 4)-(4, 8), then (8, 3)-(8, 9); the pair between them frees once the second pair is gone.
        info.layers[0] = {LevelLayer(4, 4, 1),  LevelLayer(4, 8, 1),  LevelLayer(8, 3, 10),
                          LevelLayer(8, 5, 19), LevelLayer(8, 7, 19), LevelLayer(8, 9, 10)};
    }
    else
    {
        // Guided on layer 1: (7, 4)-(7, 8), then (9, 4)-(9, 8); the tiles they cover come free afterwards.
        info.layers[0] = {LevelLayer(8, 2, 28), LevelLayer(8, 4, 29), LevelLayer(8, 8, 29), LevelLayer(8, 10, 28)};
        info.layers[1] = {LevelLayer(7, 4, 1), LevelLayer(7, 8, 1), LevelLayer(9, 4, 10), LevelLayer(9, 8, 10)};
    }
    LevelSeed seed;
    seed.seed = step;
    // The ids must follow the slot order of SlotGraph: layer by layer, then by list position.
    for (const auto& [key, list] : info.layers)
    {
        for (const LevelLayer& slot : list)
        {
            seed.ids.push_back(slot.group);
            seed.groups[slot.group] += 1;
        }
    }
    info.seeds.push_back(std::move(seed));
    info.count = info.SlotCount();
    return info;
}

} // namespace LevelGen
