// The shared generator under contention: draws from one and from four threads stepping one atomic state.
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_RandomHelperRangeInt(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Lumo::RandomHelper::Range(0, 144));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomHelperRangeInt)->Threads(1)->Threads(4)->UseRealTime();

void BM_RandomHelperRangeFloat(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Lumo::RandomHelper::Range(0.0f, 1.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomHelperRangeFloat)->Threads(1)->Threads(4)->UseRealTime();

// The seeded form touches no shared state: the cost of the arithmetic alone.
void BM_RandomHelperRangeSeeded(benchmark::State& state)
{
    int seed = 1;
    for (auto _ : state)
    {
        seed = Lumo::RandomHelper::Range(0, 1 << 30, seed);
        benchmark::DoNotOptimize(seed);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomHelperRangeSeeded)->Threads(1)->Threads(4)->UseRealTime();

} // namespace
