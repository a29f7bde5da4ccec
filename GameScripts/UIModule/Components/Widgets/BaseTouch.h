#pragma once
// A base for press-and-hold controls: a press held 0.5 s of game time becomes a long press (OnLongTouchClick, then
// OnLongTouchEnd on release) and is never also a click; a shorter press that ends in a click calls OnTouchClick.
// The hooks are empty here.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"

namespace MainGame
{

class BaseTouch : public Engine::MonoBehaviour,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler,
                  public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT(BaseTouch)

public:
    static constexpr float LongPressThreshold = 0.5f;

    virtual void OnTouchClick() {}
    virtual void OnLongTouchClick() {}
    virtual void OnLongTouchEnd() {}

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    bool _isPointerDown = false;
    float _pointerDownTimer = 0.0f;
    bool _longPressTriggered = false;
};

} // namespace MainGame
