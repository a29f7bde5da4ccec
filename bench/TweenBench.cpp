// One frame of the Tweens phase with 1,000 running tweens: plain float tweens, transform moves, and sequences.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
using namespace Engine;

constexpr int kTweens = 1000;
// At this step a one-second tween takes about 60 updates from start to end.
constexpr float kFrame = 1.0f / 60;

void BM_FloatTweens(benchmark::State& state)
{
    World::Reset();
    std::vector<float> values(kTweens);
    for (float& v : values)
    {
        // Each tween keeps a reference to its own element, so the vector must not be resized while
        // the tweens run. Looping without end keeps all of them active however many iterations the
        // benchmark library picks.
        Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 1).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        // Calls the tween update directly instead of stepping a whole frame, so the other phases
        // stay out of the figure.
        Tweens::Update(kFrame, false);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
    World::Reset();
}
BENCHMARK(BM_FloatTweens);

void BM_TransformMoves(benchmark::State& state)
{
    World::Reset();
    for (int i = 0; i < kTweens; ++i)
    {
        Transform* t = GameObject::Create("tile")->transform();
        DoLocalMove(t, {100, 50, 0}, 1).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
    {
        Tweens::Update(kFrame, false);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    World::Reset();
}
BENCHMARK(BM_TransformMoves);

// 250 sequences of 4 steps each: 1,000 tweens driven through their sequences.
void BM_SequencedScales(benchmark::State& state)
{
    World::Reset();
    for (int i = 0; i < kTweens / 4; ++i)
    {
        Transform* t = GameObject::Create("button")->transform();
        auto seq = Tweens::NewSequence();
        // The four steps of 0.25 s make a one-second cycle. The second and fourth undo the first
        // and third, ending at scale 1 and y 0, so each loop starts from the same pose.
        seq.Append(DoScale(t, 0.95f, 0.25f))
            .Append(DoScale(t, 1.0f, 0.25f))
            .Append(DoLocalMoveY(t, 10, 0.25f))
            .Append(DoLocalMoveY(t, 0, 0.25f))
            .SetLoops(-1);
    }
    for (auto _ : state)
    {
        Tweens::Update(kFrame, false);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    World::Reset();
}
BENCHMARK(BM_SequencedScales);

} // namespace
