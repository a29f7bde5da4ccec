/*
 * The list writes m_DataIndex and then calls UpdateActivityState, which switches the object on or
 * off to match. Changing the index alone leaves the object's active state as it was.
 */
#pragma once
// One cell of a recycling list: its object, its rectangle and the data index it shows (-1: free, inactive).
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace Lumo
{

class CellHandler
{
public:
    explicit CellHandler(Engine::GameObject* cell)
        : m_HandlerObject(cell), m_Root(dynamic_cast<Engine::RectTransform*>(cell->transform()))
    {
    }

    void UpdatePosition(Engine::Vector2 position)
    {
        Engine::RectTransform* root = m_Root.Get();
        if (!root)
            return;
        // The template's own anchors, pivot and scale are overwritten, so a position means the
        // cell's centre measured from its parent's centre. In a parent 400 high, a cell 100 high
        // touching the top sits at y 150.
        root->SetAnchorMin({0.5f, 0.5f});
        root->SetAnchorMax({0.5f, 0.5f});
        root->SetPivot({0.5f, 0.5f});
        root->SetAnchoredPosition(position);
        root->SetLocalScale({1, 1, 1});
    }
    void UpdateActivityState() { ChangeGameObjectState(m_DataIndex >= 0); }
    void ChangeGameObjectState(bool active)
    {
        if (Engine::GameObject* cell = m_HandlerObject.Get(); cell && cell->activeSelf() != active)
            cell->SetActive(active);
    }

    Engine::Ref<Engine::GameObject> m_HandlerObject;
    Engine::Ref<Engine::RectTransform> m_Root;
    int m_DataIndex = -1;
};

} // namespace Lumo
