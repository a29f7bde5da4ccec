// The per-frame save of the level screen: CPlayerPrefs::SetString of a 300-byte record (encrypt, Base64, one
// store transaction) and the matching GetString, against the desktop key-value store in a temporary folder.
#include "GameScripts/Utilities/CPlayerPrefs.h"
#include "bench/BenchStore.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

const std::string kKey = "user_level_cache";

std::string Record()
{
    std::string record = R"({"level":37,"time":123.45,"score":8800,"combo":4,"tiles":[)";
    while (record.size() < 297)
        record += "12,";
    record.resize(299);
    return record + "]";
}

// One store for the whole program, started as the game starts it.
void StartStoreOnce()
{
    StartBenchOnce("saved_data_bench", BenchStart::Store);
}

void BM_SetString300(benchmark::State& state)
{
    StartStoreOnce();
    std::string record = Record();
    int frame = 0;
    for (auto _ : state)
    {
        record[10] = static_cast<char>('0' + (++frame % 10)); // a new value every frame, as the play time grows
        CPlayerPrefs::SetString(kKey, record);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(record.size()));
}
BENCHMARK(BM_SetString300)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetString300(benchmark::State& state)
{
    StartStoreOnce();
    CPlayerPrefs::SetString(kKey, Record());
    for (auto _ : state)
        benchmark::DoNotOptimize(CPlayerPrefs::GetString(kKey));
}
BENCHMARK(BM_GetString300)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
