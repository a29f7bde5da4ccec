#pragma once
// The debug tools' floating button: it follows the finger while pressed, keeping its grip point, and a tap that
// has not dragged it more than 50 units opens the debug panel (once: a second tap while it is open does nothing).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"

namespace MainGame
{

class FloatingPanel : public Engine::MonoBehaviour,
                      public Engine::IPointerDownHandler,
                      public Engine::IPointerUpHandler,
                      public Engine::IDragHandler,
                      public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT(FloatingPanel, content)

public:
    static constexpr float MoveThreshold = 50;

    Engine::Ref<Engine::RectTransform> content;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    bool moved() const { return _moved; }

protected:
    void Awake() override;

private:
    bool LocalPoint(const Engine::PointerEventData& eventData, Engine::Vector2& point) const;

    Engine::Ref<Engine::RectTransform> _rect;
    bool _isDragging = false;
    Engine::Vector2 _dragOffset;
    bool _moved = false;
    Engine::Vector3 _touchPos;
};

} // namespace MainGame
