// Generating and proving all 1,200 levels (three seed entries each) on every core, as the build does; the counters
// name the level that took the solver the most nodes.
#include "Generator.h"
#include "WorkQueue.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <mutex>
#include <optional>

namespace
{

// Builds each level once through the work queue and records which one cost the most solver nodes.
// Workers share the failure count, which is atomic, and the worst level with its node count, which
// a mutex guards. These locals are captured by reference, so the queue has to finish its work
// before Run returns. One failed level marks the whole run as an error.
void BM_GenerateAllLevels(benchmark::State& state)
{
    int worstLevel = 0;
    std::uint64_t worstNodes = 0;
    for (auto _ : state)
    {
        std::mutex lock;
        std::atomic<int> failed{0};
        LevelGen::WorkQueue::Run(LevelGen::Generator::LevelCount, 0,
                                 [&](int index)
                                 {
                                     // Queue indexes start at 0 and levels at 1; the constant seed
                                     // keeps runs comparable.
                                     std::optional<LevelGen::BuiltLevel> built =
                                         LevelGen::Generator::Build(index + 1, 0x4D4A4F4E47303031ull);
                                     if (!built)
                                     {
                                         ++failed;
                                         return;
                                     }
                                     // Taken after the expensive build, so workers wait on each
                                     // other just for the comparison, and level and node count
                                     // change together.
                                     std::lock_guard guard(lock);
                                     if (built->nodes > worstNodes)
                                     {
                                         worstNodes = built->nodes;
                                         worstLevel = index + 1;
                                     }
                                 });
        if (failed > 0)
            state.SkipWithError("a level could not be built");
    }
    state.counters["worst_level"] = worstLevel;
    state.counters["worst_nodes"] = static_cast<double>(worstNodes);
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
