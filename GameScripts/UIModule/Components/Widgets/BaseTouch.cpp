/*
 * Tracks one press through three fields: pointer down resets them, Update counts the hold time,
 * and the release and click handlers read `_longPressTriggered` to choose the hook.
 */
#include "GameScripts/UIModule/Components/Widgets/BaseTouch.h"

#include "Engine/Core/Time.h"

namespace MainGame
{

void BaseTouch::OnPointerDown(Engine::PointerEventData& eventData)
{
    (void)eventData;
    _longPressTriggered = false;
    _pointerDownTimer = 0.0f;
    _isPointerDown = true;
}

void BaseTouch::Update()
{
    if (!_isPointerDown || _longPressTriggered)
        return;
    _pointerDownTimer += Engine::Time::deltaTime();
    if (_pointerDownTimer >= LongPressThreshold)
    {
        _longPressTriggered = true;
        OnLongTouchClick();
    }
}

void BaseTouch::OnPointerUp(Engine::PointerEventData& eventData)
{
    (void)eventData;
    // The flag stays set after the release so that a click event arriving afterwards is still
    // ignored; the next press clears it.
    if (_longPressTriggered)
        OnLongTouchEnd();
    _isPointerDown = false;
}

void BaseTouch::OnPointerClick(Engine::PointerEventData& eventData)
{
    (void)eventData;
    if (!_longPressTriggered)
        OnTouchClick();
}

} // namespace MainGame
