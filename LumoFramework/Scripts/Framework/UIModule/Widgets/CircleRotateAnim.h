#pragma once
// A damped swing started by a touch: the target turns about its own forward axis by A x sin(phase), where the
// amplitude A falls linearly with time until it reaches 0.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/EventHandlers.h"

namespace Lumo
{

class CircleRotateAnim : public Engine::MonoBehaviour, public Engine::IPointerDownHandler
{
    ENGINE_COMPONENT(CircleRotateAnim, m_MaxOffsetAngle, m_DecalFactor, m_RotateSpeed, m_RandomDecalFactor, m_Target)

public:
    void OnEnable() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void StartAction();

    float currentMaxOffsetAngle() const { return m_CurrentMaxOffsetAngle; }
    float currentDecalFactor() const { return m_CurrentDecalFactor; }

    float m_MaxOffsetAngle = 45.0f;
    float m_DecalFactor = 10.0f;
    float m_RotateSpeed = 10.0f;
    bool m_RandomDecalFactor = false;
    Engine::Ref<Engine::Transform> m_Target;
    Engine::Event<> OnFinish;

private:
    Engine::Routine Swing();

    float m_CurrentAngle = 0.0f;
    float m_AnimDuration = 0.0f;
    float m_PreRotateAngle = 0.0f;
    float m_CurrentMaxOffsetAngle = 0.0f;
    float m_CurrentDecalFactor = 0.0f;
};

} // namespace Lumo
