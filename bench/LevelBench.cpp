// The level manager's hot paths over the built package: loading a level as the game does after a win (the file
// from the "Level" loader, decrypt, parse, validate) and dealing it, and the attempt record's save that runs every
// frame of play.
#include "GameScripts/Data/SaveData.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "bench/BenchStore.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

using MainGame::Manager::LevelMgr;

// One store and resource table for the whole program, started as the game starts them; the manager on `level`.
LevelMgr* StartOnce(int level)
{
    StartBenchOnce("level_bench", BenchStart::StoreAndResources);
    SaveData::SetGuideLevel(0);
    SaveData::SetGameLevel(level);
    LevelMgr* mgr = LevelMgr::S();
    mgr->Init();
    return mgr;
}

// The first packaged level with the most tiles.
int LargestLevel()
{
    static int largest = []
    {
        int best = 1;
        int bestCount = 0;
        for (int level = 300; level <= 400; ++level)
        {
            const int count = StartOnce(level)->LevelInfo().count;
            if (count > bestCount)
            {
                best = level;
                bestCount = count;
            }
        }
        return best;
    }();
    return largest;
}

void BM_LoadAndDealLevel(benchmark::State& state)
{
    const int level = LargestLevel();
    LevelMgr* mgr = StartOnce(level);
    for (auto _ : state)
    {
        mgr->LoadLevelInfo(level, level);
        benchmark::DoNotOptimize(mgr->GetLevelInfo(10));
    }
    state.counters["tiles"] = mgr->LevelInfo().count;
}
BENCHMARK(BM_LoadAndDealLevel)->Unit(benchmark::kMicrosecond);

void BM_PerFrameCacheSave(benchmark::State& state)
{
    LevelMgr* mgr = StartOnce(37);
    mgr->UpdateScore(8800);
    for (auto _ : state)
        mgr->UpdatePlayedTime();
}
BENCHMARK(BM_PerFrameCacheSave)->Unit(benchmark::kMicrosecond);

} // namespace
