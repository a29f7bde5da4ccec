// One UI frame (canvas sizing, control states, layout, the draw walk and the null renderer's batching) of a
// 1080x1920 screen with 300 images in a grid and 50 texts in a column, as the frame loop runs it. A second case
// adds a hovering mouse, so the event system hit-tests the whole tree every frame as well.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
using namespace Engine;

constexpr int kImages = 300;
constexpr int kTexts = 50;

RectTransform* Panel(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax)
{
    auto* rect = dynamic_cast<RectTransform*>(GameObject::Create(name, parent, true)->transform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta({0, 0});
    return rect;
}

void BuildScene()
{
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("Canvas", nullptr, true);
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    RectTransform* board = Panel("Board", root->transform(), {0, 0.3f}, {1, 1});
    auto* grid = board->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 60});
    grid->SetSpacing({4, 4});
    for (int i = 0; i < kImages; ++i)
    {
        auto* tile = GameObject::Create("Tile", board, true)->AddComponent<Image>();
        tile->SetColor(Color(0.2f + (i % 7) * 0.1f, 0.5f, 0.8f));
    }
    RectTransform* list = Panel("List", root->transform(), {0, 0}, {1, 0.3f});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    for (int i = 0; i < kTexts; ++i)
    {
        auto* text = GameObject::Create("Label", list, true)->AddComponent<Text>();
        text->SetFontSize(10);
        text->SetText("Score " + std::to_string(i * 1250));
        text->SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
    }
}

void RunFrames(benchmark::State& state, bool hover)
{
    World::Reset();
    Render::NullRenderer renderer(1080, 1920);
    Render::Graphics::SetRenderer(&renderer);
    BuildScene();
    if (hover)
        Input::FeedMousePosition({540, 1500});
    Player::Step(1.0f / 60); // rasterises the texts once
    for (auto _ : state)
        Player::Step(1.0f / 60);
    state.counters["quads"] = renderer.stats().quads;
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    Render::Graphics::SetRenderer(nullptr);
    World::Reset();
}

void BM_UiFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

void BM_UiFrameWithHoveringMouse(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_UiFrameWithHoveringMouse)->Unit(benchmark::kMicrosecond);

} // namespace
