// Frame-loop cost of the object model: many behaviours on the per-frame lists, behaviours that stay off them, and
// object churn (create + deferred destroy every frame).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace
{

// Measures Player::Step over a world that Populate has reset and filled with one behaviour per
// object. Spinner overrides Update and so costs a call per frame, while Idle has no override and
// shows what merely existing costs. Populate runs one step before timing, so start-up work is not
// counted, and each benchmark resets the world when it finishes.
struct Spinner : MonoBehaviour
{
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Idle : MonoBehaviour
{
    float value = 0.0f;
};

template <class T>
void Populate(int count)
{
    World::Reset();
    for (int i = 0; i < count; ++i)
        GameObject::Create("b")->AddComponent<T>();
    Player::Step(0.016f); // Start
}

void BM_StepUpdatingBehaviours(benchmark::State& state)
{
    Populate<Spinner>(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Player::Step(0.016f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_StepUpdatingBehaviours)->Arg(10000);

void BM_StepIdleBehaviours(benchmark::State& state)
{
    Populate<Idle>(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Player::Step(0.016f);
    World::Reset();
}
BENCHMARK(BM_StepIdleBehaviours)->Arg(10000);

void BM_StepCreateAndDestroy(benchmark::State& state)
{
    Populate<Spinner>(10000);
    for (auto _ : state)
    {
        // Objects are created and marked for destruction before the same step, so the population
        // returns to 10,000 each iteration. The step also updates those spinners, though just the
        // 100 churned objects count as items.
        for (int i = 0; i < state.range(0); ++i)
        {
            GameObject* go = GameObject::Create("churn");
            go->AddComponent<Spinner>();
            Object::Destroy(go);
        }
        Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    World::Reset();
}
BENCHMARK(BM_StepCreateAndDestroy)->Arg(100);

} // namespace
