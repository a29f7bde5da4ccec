// Hot paths of the framework core: an event-bus send to many listeners, and the timer's per-frame check, scheduling
// and firing with thousands of pending items.
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/TimerModule/Timer.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{

struct Listener
{
    void On(int key, const Engine::Args&) { sum += key; }
    long long sum = 0;
};

void BM_EventBusSend(benchmark::State& state)
{
    Engine::World::Reset();
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    Lumo::EnumEventSystem* bus = Lumo::EnumEventSystem::S();
    for (Listener& listener : listeners)
        bus->Register(7, Lumo::OnEvent::Bind(&listener, &Listener::On));
    Engine::Args args(1, 2.5f);
    for (auto _ : state)
        benchmark::DoNotOptimize(bus->Send(7, args));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::World::Reset();
}
BENCHMARK(BM_EventBusSend)->Arg(100);

// Far-future items: the per-frame check is one peek per clock.
void BM_TimerUpdateWithPendingItems(benchmark::State& state)
{
    Engine::World::Reset();
    Lumo::Timer* timer = Lumo::Timer::S();
    Lumo::Run<int> noop([](int) {});
    for (int i = 0; i < state.range(0); ++i)
        timer->Post2Scale(noop, 1000.0f + static_cast<float>(i));
    for (auto _ : state)
        timer->Update();
    Engine::World::Reset();
}
BENCHMARK(BM_TimerUpdateWithPendingItems)->Arg(10000);

// One schedule, its cancel, and the frame check that pops the cancelled item (it is due first) and recycles it,
// while the heap holds the pending items.
void BM_TimerPostAndCancelWithPendingItems(benchmark::State& state)
{
    Engine::World::Reset();
    Lumo::Timer* timer = Lumo::Timer::S();
    Lumo::Run<int> noop([](int) {});
    for (int i = 0; i < state.range(0); ++i)
        timer->Post2Really(noop, 1000.0f + static_cast<float>(i));
    for (auto _ : state)
    {
        int id = timer->Post2Really(noop, 0.0f);
        benchmark::DoNotOptimize(timer->Cancel(id));
        timer->Update();
    }
    Engine::World::Reset();
}
BENCHMARK(BM_TimerPostAndCancelWithPendingItems)->Arg(10000);

// All pending items due in one frame: one engine frame that fires and recycles every item.
void BM_TimerFireAllPendingItems(benchmark::State& state)
{
    Engine::World::Reset();
    Lumo::Timer* timer = Lumo::Timer::S();
    int fired = 0;
    Lumo::Run<int> count([&fired](int) { ++fired; });
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); ++i)
            timer->Post2Scale(count, 0.0f);
        state.ResumeTiming();
        Engine::Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    benchmark::DoNotOptimize(fired);
    Engine::World::Reset();
}
BENCHMARK(BM_TimerFireAllPendingItems)->Arg(10000);

} // namespace
