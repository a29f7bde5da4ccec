/*
 * Separates a drag from a tap across four pointer callbacks. Pressing records the grip and the
 * starting place, dragging moves the button and may mark it as moved, and the click reads that
 * mark.
 */
#include "GameScripts/DebugMode/FloatingPanel.h"

#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransformUtility.h"
#include "GameScripts/UIModule/UIPanels/DebugPanel/DebugPanel.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIMgr.h"

namespace MainGame
{

void FloatingPanel::Awake()
{
    _rect = dynamic_cast<Engine::RectTransform*>(transform());
}

// False when no content is assigned or the conversion fails; callers then leave the button where
// it is.
bool FloatingPanel::LocalPoint(const Engine::PointerEventData& eventData, Engine::Vector2& point) const
{
    return content && Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                          content.Get(), eventData.position(), eventData.pressEventCamera(), point);
}

void FloatingPanel::OnPointerDown(Engine::PointerEventData& eventData)
{
    _moved = false;
    _isDragging = true;
    Engine::Vector2 point;
    if (!_rect || !LocalPoint(eventData, point))
        return;
    // Button at (100, 200) and finger at (110, 190) give the offset (-10, 10); a finger at (170,
    // 190) then puts the button at (160, 200).
    _dragOffset = _rect->anchoredPosition() - point;
    _touchPos = _rect->localPosition();
}

void FloatingPanel::OnDrag(Engine::PointerEventData& eventData)
{
    Engine::Vector2 point;
    if (!_isDragging || !_rect || !LocalPoint(eventData, point))
        return;
    _rect->SetAnchoredPosition(point + _dragOffset);
    // That shift of 60 exceeds the threshold. The mark stays set even if the button is dragged
    // back, until the next press.
    if ((_touchPos - _rect->localPosition()).magnitude() > MoveThreshold)
        _moved = true;
}

void FloatingPanel::OnPointerUp(Engine::PointerEventData& eventData)
{
    (void)eventData;
    // _moved is left alone so that a click arriving after the release can still read it.
    _isDragging = false;
}

void FloatingPanel::OnPointerClick(Engine::PointerEventData& eventData)
{
    (void)eventData;
    if (_moved || Lumo::UIMgr::S()->FindPanel<DebugPanel>())
        return;
    Lumo::UIMgr::S()->OpenPanel<DebugPanel>();
}

} // namespace MainGame
