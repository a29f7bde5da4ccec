#pragma once
// Shared set-up of the UI suites: a fresh world on a 200x200 screen, and builders for canvases and images placed
// by pixel rects (bottom-left origin, as the screen counts).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"

#include <gtest/gtest.h>
#include <string>

namespace Engine::UITest
{

constexpr int kScreen = 200;

class UITestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        World::Reset();
        RegisterEngineComponents();
        Screen::SetSize(kScreen, kScreen);
    }
    void TearDown() override { World::Reset(); }

    static void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Player::Step(1.0f / 60.0f);
    }

    static RectTransform* RectOf(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

    // Anchored at the parent's bottom-left corner, so the rect is in the parent's pixels.
    static void Place(GameObject* go, Rect pixels)
    {
        RectTransform* rect = RectOf(go);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition(pixels.position());
        rect->SetSizeDelta(pixels.size());
    }

    // Fills its parent.
    static void Stretch(GameObject* go)
    {
        RectTransform* rect = RectOf(go);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name, parent, true);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    template <class T = Image>
    static T* Make(const std::string& name, Transform* parent, Rect pixels, Color color = Color::white())
    {
        GameObject* go = GameObject::Create(name, parent, true);
        Place(go, pixels);
        T* graphic = go->AddComponent<T>();
        graphic->SetColor(color);
        return graphic;
    }

    static EventSystem* MakeEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }
};

} // namespace Engine::UITest
