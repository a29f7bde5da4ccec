// Task library hot paths: resuming many suspended tasks in one frame, a task that completes synchronously, and
// the main-thread post queue.
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Tasks.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace Engine;

namespace
{

Task<> WaitFrames(int& resumed, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await Tasks::NextFrame();
        ++resumed;
    }
}

Task<int> Immediate(int value)
{
    co_return value;
}

Task<int> AwaitImmediate(int value)
{
    int result = co_await Immediate(value);
    co_return result + 1;
}

// One frame in which `count` suspended tasks are each resumed once (and suspend again).
void BM_NextFrameResume(benchmark::State& state)
{
    World::Reset();
    const int count = static_cast<int>(state.range(0));
    int resumed = 0;
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i)
        tasks.push_back(WaitFrames(resumed, 1 << 30));
    for (auto _ : state)
        Player::Step(1.0f / 60.0f);
    state.SetItemsProcessed(static_cast<int64_t>(resumed));
    tasks.clear();
    World::Reset();
}
BENCHMARK(BM_NextFrameResume)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating a task that awaits an already completed task, both ending synchronously.
void BM_SynchronousAwait(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
    {
        Task<int> task = AwaitImmediate(value);
        value = task.GetResult();
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SynchronousAwait);

// Posting `count` actions and running them in the next Tasks phase.
void BM_PostAndDrain(benchmark::State& state)
{
    World::Reset();
    const int count = static_cast<int>(state.range(0));
    int ran = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < count; ++i)
            MainThreadDispatcher::Post([&ran] { ++ran; });
        Player::Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(static_cast<int64_t>(ran));
    World::Reset();
}
BENCHMARK(BM_PostAndDrain)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
