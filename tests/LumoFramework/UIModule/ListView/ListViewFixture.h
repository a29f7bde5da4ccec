/*
 * Builds a scroll view, a hidden cell template and a list component of the chosen type, wired
 * together for the list tests. A test calls Build first, changes sizes or spacing if it needs to,
 * and then sets the data count, which makes the list render. After ScrollTo it runs a frame so
 * that the list can react. Each rendered index is added to `rendered`, which is never emptied
 * here, so a test clears it before the step it wants to observe.
 */
#pragma once
// A vertical list (USimpleListView unless named) of 560x100 cells with 10 units between them in a 600x1000 scroll view
// under a root canvas.
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListItemView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleListView.h"

#include <string>
#include <vector>

namespace ListViewTests
{

template <class List>
struct BasicListFixture
{
    // These pointers are filled by Build and null before it. The objects belong to the scene under
    // `parent`; the fixture does not destroy them.
    List* list = nullptr;
    Engine::GameObject* cellTemplate = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    std::vector<int> rendered;

    // The cast is unchecked, so the object must have been created with a RectTransform.
    static Engine::RectTransform* Rect(Engine::GameObject* object)
    {
        return static_cast<Engine::RectTransform*>(object->transform());
    }

    void Build(Engine::Transform* parent)
    {
        Engine::GameObject* view = Engine::GameObject::Create("List", parent, true);
        Rect(view)->SetSizeDelta({600, 1000});
        view->AddComponent<Engine::Image>()->SetColor({0.08f, 0.2f, 0.18f, 1});
        view->AddComponent<Engine::RectMask2D>();
        Engine::GameObject* content = Engine::GameObject::Create("Content", view->transform(), true);
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->SetContent(Rect(content));
        scroll->SetViewport(Rect(view));
        scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);

        Engine::GameObject* cell = Engine::GameObject::Create("Cell", view->transform(), true);
        // The template is only a pattern for cells and must not show up as an extra item in the
        // view.
        cell->SetActive(false);
        cellTemplate = cell;
        Rect(cell)->SetSizeDelta({560, 100});
        cell->AddComponent<Engine::Image>()->SetColor({0.96f, 0.92f, 0.8f, 1});
        cell->AddComponent<Lumo::IUListItemView>();
        Engine::GameObject* label = Engine::GameObject::Create("Label", cell->transform(), true);
        // Anchors at opposite corners with no size of its own make the label fill its cell,
        // whatever size a test gives the template.
        Rect(label)->SetAnchorMin({0, 0});
        Rect(label)->SetAnchorMax({1, 1});
        Rect(label)->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Engine::Text>();
        text->SetFontSize(44);
        text->SetColor({0.1f, 0.1f, 0.12f, 1});
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);

        list = view->AddComponent<List>();
        list->itemPrefab = cell;
        list->spacing = {0, 10};
        // The callback keeps a pointer to this fixture, so the fixture must not be copied or moved
        // after Build and has to exist whenever the list renders. Labels count from 1: index 0
        // reads "Item 1".
        list->SetCellRenderAction(
            [this](Engine::RectTransform* root, int index)
            {
                rendered.push_back(index);
                if (auto* label = root->GetComponentInChildren<Engine::Text>(true))
                    label->SetText("Item " + std::to_string(index + 1));
            });
    }

    // Scrolls the content down by `offset` units and lets the scroll view report it.
    void ScrollTo(float offset) { scroll->content()->SetAnchoredPosition({0, offset}); }
};

using ListFixture = BasicListFixture<Lumo::USimpleListView>;

} // namespace ListViewTests
