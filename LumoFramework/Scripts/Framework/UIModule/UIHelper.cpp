/*
 * Moves UI objects between parents, tints their graphics and tests touches against the current
 * event system. The helpers keep no state between calls; the shared raycast list is only scratch
 * space.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIHelper.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

namespace Lumo
{

namespace
{

// Replaces each graphic's colour, inactive children included, and does not remember the old one:
// grey followed by normal gives white, whatever the colour was before.
void SetSubtreeColor(Engine::GameObject* object, Engine::Color color)
{
    if (!object)
        return;
    for (Engine::Graphic* graphic : object->GetComponentsInChildren<Engine::Graphic>(true))
        graphic->SetColor(color);
}

} // namespace

// The placement is read before SetParent and written back after it, so whatever the move does to
// it is undone. Without a RectTransform only scale and rotation are restored.
void UIHelper::AttachUI(Engine::GameObject* object, Engine::Transform* parent)
{
    if (!object)
        return;
    Engine::Transform* t = object->transform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    const Engine::Vector3 scale = t->localScale();
    const Engine::Quaternion rotation = t->localRotation();
    const Engine::Vector2 anchored = rect ? rect->anchoredPosition() : Engine::Vector2{};
    const Engine::Vector2 size = rect ? rect->sizeDelta() : Engine::Vector2{};
    t->SetParent(parent, false);
    t->SetLocalScale(scale);
    t->SetLocalRotation(rotation);
    if (rect)
    {
        rect->SetAnchoredPosition(anchored);
        rect->SetSizeDelta(size);
    }
}

void UIHelper::SetUINodeGrey(Engine::GameObject* object)
{
    SetSubtreeColor(object, {0.5f, 0.5f, 0.5f, 1.0f});
}

void UIHelper::SetUINodeNormal(Engine::GameObject* object)
{
    SetSubtreeColor(object, {1.0f, 1.0f, 1.0f, 1.0f});
}

bool UIHelper::IsPointOverGameObjectMobile()
{
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events)
        return false;
    bool hit = false;
    for (int i = 0; i < Engine::Input::touchCount(); ++i)
    {
        Engine::PointerEventData data(Engine::Input::GetTouch(i).fingerId);
        data.SetPosition(Engine::Input::GetTouch(i).position);
        // Cleared for each touch so the list holds that touch's hits alone; hit carries earlier
        // results on, so a first touch over UI counts even when the second misses.
        m_TestCache.clear();
        events->RaycastAll(data, m_TestCache);
        hit = hit || !m_TestCache.empty();
    }
    return hit;
}

} // namespace Lumo
