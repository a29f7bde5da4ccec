/*
 * Deals out sort keys and parking positions from running counters and prepares pointer input when
 * the root wakes. A Require call advances its counter and the matching Release takes back only the
 * latest value, so callers must return exactly what they got. Bottom panels share key 0 and use no
 * counter.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIRoot.h"

#include "Engine/Core/Screen.h"
#include "Engine/UI/EventSystem.h"

#include <cmath>

namespace Lumo
{

int UIRoot::RequireNextPanelSortingOrder(PanelType panelType)
{
    switch (panelType)
    {
    case PanelType::Bottom:
        return 0;
    case PanelType::Auto:
        m_AutoPanelOrder += 10;
        return m_AutoPanelOrder;
    case PanelType::Top:
        m_TopPanelOrder += 10;
        return m_TopPanelOrder;
    }
    return m_AutoPanelOrder;
}

void UIRoot::ReleasePanelSortingOrder(int sortingIndex)
{
    // After keys 20 and 30, releasing 30 lets the next automatic panel get 30 again; releasing 20
    // first matches no counter and changes nothing.
    if (sortingIndex == m_AutoPanelOrder)
        m_AutoPanelOrder = sortingIndex - 10;
    else if (sortingIndex == m_TopPanelOrder)
        m_TopPanelOrder = sortingIndex - 10;
}

Engine::Vector3 UIRoot::RequireNextFreePos()
{
    m_NextFreePos.y += 1000.0f;
    return m_NextFreePos;
}

void UIRoot::ReleaseFreePos(Engine::Vector3 pos)
{
    if (pos.y == m_NextFreePos.y)
        m_NextFreePos.y -= 1000.0f;
}

bool UIRoot::IsFitWidth() const
{
    return m_CanvasScaler && m_CanvasScaler->matchWidthOrHeight() == 0.0f;
}

void UIRoot::Awake()
{
    Engine::Object::DontDestroyOnLoad(gameObject());
    Engine::EventSystem* current = Engine::EventSystem::current();
    if (current && current->isActiveAndEnabled())
        return;
    if (m_UIEventSystem)
        m_UIEventSystem->SetActive(true);
    // Asked again because activating the object above can have made its event system current; 320
    // dpi over 40 gives 8 pixels.
    if (m_AutoDragThreshold && Engine::EventSystem::current())
        Engine::EventSystem::current()->SetPixelDragThreshold(
            static_cast<int>(std::ceil(Engine::Screen::dpi() / m_DragValue)));
}

} // namespace Lumo
