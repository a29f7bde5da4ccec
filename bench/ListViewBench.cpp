// A recycling list of 10,000 items scrolled for 600 frames at 40 units a frame (about 220 items): the frame
// loop's time per frame with the list re-binding cells as items come into view, and the cells alive.
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "LumoFramework/UIModule/ListView/ListViewFixture.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace
{

void BM_ListViewScroll(benchmark::State& state)
{
    Engine::World::Reset();
    // Cells are instantiated from a template: unregistered components (texts, images, the item view) would not
    // be copied and the frame would bind empty cells.
    Engine::RegisterEngineComponents();
    Lumo::RegisterUIModuleComponents();
    Engine::Render::NullRenderer renderer(1080, 1920);
    Engine::Render::Graphics::SetRenderer(&renderer);
    Engine::Screen::SetSize(1080, 1920);
    Engine::GameObject* root = Engine::GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Engine::Canvas>();
    ListViewTests::ListFixture list;
    list.Build(root->transform());
    list.list->SetDataCount(10000);
    Engine::Player::Step(1.0f / 60);

    float offset = 0.0f;
    int maxLive = 0;
    for (auto _ : state)
    {
        offset += 40.0f;
        list.ScrollTo(offset);
        Engine::Player::Step(1.0f / 60);
        maxLive = std::max(maxLive, list.list->liveCellCount());
    }
    state.counters["liveItems"] = maxLive;
    state.counters["cells"] = list.list->cellCount();
    state.counters["itemsPassed"] = static_cast<double>(offset / 110.0f);
    Engine::Render::Graphics::SetRenderer(nullptr);
    Engine::World::Reset();
}
BENCHMARK(BM_ListViewScroll)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
