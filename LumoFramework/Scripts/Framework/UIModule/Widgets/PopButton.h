#pragma once
// A button look that shrinks at once while pressed and snaps back when released.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"

namespace Lumo
{

class PopButton : public Engine::MonoBehaviour, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler
{
    ENGINE_COMPONENT(PopButton, m_ClickDownScale, m_NormalScale)

public:
    void OnPointerDown(Engine::PointerEventData&) override { transform()->SetLocalScale(m_ClickDownScale); }
    void OnPointerUp(Engine::PointerEventData&) override { transform()->SetLocalScale(m_NormalScale); }

    Engine::Vector3 m_ClickDownScale{0.95f, 0.95f, 0.95f};
    Engine::Vector3 m_NormalScale{1.0f, 1.0f, 1.0f};
};

} // namespace Lumo
