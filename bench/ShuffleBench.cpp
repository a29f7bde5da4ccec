// The shuffle search as the board runs it (one search = candidates played out until one passes, 0.6 s budget) on
// the packaged levels' boards: a 144-tile board and the level whose search takes longest. Each reports the median
// and the 99th percentile of 200 searches and the share that ended with a checked deal inside the budget. One
// playout of the solvability simulation on the 144-tile board is timed on its own.
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Game/GameShuffle.h"
#include "GameScripts/Game/GameShuffleRandom.h"
#include "GameScripts/Game/GameShuffleSimulate.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "bench/BenchStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace
{

using MainGame::Core::Game::BoardSnapshot;
using MainGame::Core::Game::GameShuffle;
using MainGame::Manager::LevelMgr;

constexpr int kRuns = 200;
constexpr auto kBudget = std::chrono::milliseconds(600);
constexpr int kFaceDown = 10;

struct Level
{
    int number = 0;
    BoardSnapshot board;
    int tiles = 0;
};

// The level's first deal with its face-down tiles, as the board would hand it to the search before any match.
Level Deal(int number)
{
    StartBenchOnce("shuffle_bench", BenchStart::StoreAndResources);
    SaveData::SetGuideLevel(0);
    SaveData::SetGameLevel(number);
    LevelMgr* mgr = LevelMgr::S();
    mgr->Init();
    Level level{number, {}, 0};
    for (const auto& [key, slots] : mgr->GetLevelInfo(kFaceDown))
    {
        auto& tiles = level.board[key];
        for (const auto& slot : slots)
        {
            tiles.push_back({key, slot.x, slot.y,
                             GameScripts::Core::Utilities::GameUtilities::FormatMahjongId(slot.group), slot.back,
                             false});
            ++level.tiles;
        }
    }
    return level;
}

int Seed()
{
    return LevelMgr::S()->GetSeed();
}

struct Timing
{
    double milliseconds = 0;
    bool checked = false;
};

Timing TimeSearch(const BoardSnapshot& board, int seed)
{
    const auto start = std::chrono::steady_clock::now();
    const GameShuffle::Outcome outcome = GameShuffle::Search(board, seed, kBudget);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(outcome.ids.data());
    return {elapsed.count(), outcome.found && elapsed <= kBudget};
}

// 144 tiles, four of each of the 36 faces, stacked five layers high: blocks of 8 x 9, 6 x 7, 4 x 5, 2 x 4 and 1 x 2
// whole tiles, each centred on the one below so that every upper tile sits exactly on one below. The first ten tiles
// are face down.
const Level& Largest()
{
    static const Level level = []
    {
        const int blocks[5][2] = {{8, 9}, {6, 7}, {4, 5}, {2, 4}, {1, 2}};
        Level built{0, {}, 0};
        for (int layer = 0; layer < 5; ++layer)
        {
            const int rowOffset = 8 - blocks[layer][0];
            const int colOffset = 9 - blocks[layer][1];
            auto& tiles = built.board[layer];
            for (int r = 0; r < blocks[layer][0]; ++r)
            {
                for (int c = 0; c < blocks[layer][1]; ++c)
                {
                    tiles.push_back({layer, rowOffset + 2 * r, colOffset + 2 * c, (built.tiles / 4) % 36 + 1,
                                     built.tiles < kFaceDown, false});
                    ++built.tiles;
                }
            }
        }
        return built;
    }();
    return level;
}

// The packaged level whose searches (five on its first deal) take longest, among the levels of 130 tiles or more
// (the search's cost grows with the tiles; the scan stays short).
const Level& Worst()
{
    static const Level level = []
    {
        Level worst;
        double slowest = -1;
        for (int number = 1; number <= LevelMgr::MaxConfigLevel; ++number)
        {
            Level dealt = Deal(number);
            if (dealt.tiles < 130)
                continue;
            double total = 0;
            for (int run = 0; run < 5; ++run)
                total += TimeSearch(dealt.board, Seed()).milliseconds;
            if (total > slowest)
            {
                slowest = total;
                worst = std::move(dealt);
            }
        }
        return worst;
    }();
    return level;
}

void ReportSearches(benchmark::State& state, const Level& level, int seed)
{
    std::vector<double> times;
    int checked = 0;
    for (auto _ : state)
    {
        times.clear();
        checked = 0;
        for (int run = 0; run < kRuns; ++run)
        {
            const Timing timing = TimeSearch(level.board, seed);
            times.push_back(timing.milliseconds);
            checked += timing.checked ? 1 : 0;
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["level"] = level.number;
    state.counters["tiles"] = level.tiles;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[(times.size() * 99) / 100 - 1];
    state.counters["checked_in_budget_%"] = 100.0 * checked / kRuns;
}

void BM_ShuffleSearch144(benchmark::State& state)
{
    ReportSearches(state, Largest(), 1);
}
BENCHMARK(BM_ShuffleSearch144)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShuffleSearchWorstLevel(benchmark::State& state)
{
    const Level& worst = Worst();
    Deal(worst.number);
    ReportSearches(state, worst, Seed());
}
BENCHMARK(BM_ShuffleSearchWorstLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SimulationPlayout144(benchmark::State& state)
{
    const Level& level = Largest();
    MainGame::Core::Game::GameShuffleRandom candidate(level.board, 1);
    candidate.Random();
    for (auto _ : state)
        benchmark::DoNotOptimize(MainGame::Core::Game::GameShuffleSimulate(candidate.GetMap()).Simulate(1));
    state.counters["tiles"] = level.tiles;
}
BENCHMARK(BM_SimulationPlayout144)->Unit(benchmark::kMicrosecond);

} // namespace
