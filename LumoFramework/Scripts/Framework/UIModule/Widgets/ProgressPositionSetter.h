#pragma once
// Places a target between two local positions by a progress value (not clamped: it may run past either end).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class ProgressPositionSetter : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(ProgressPositionSetter, m_Progress, m_Target, m_StartLocalPosition, m_EndLocalPosition)

public:
    float progress() const { return m_Progress; }
    void SetProgress(float value)
    {
        m_Progress = value;
        if (Engine::Transform* target = m_Target.Get())
            target->SetLocalPosition(m_StartLocalPosition + (m_EndLocalPosition - m_StartLocalPosition) * value);
    }

    float m_Progress = 0.0f;
    Engine::Ref<Engine::Transform> m_Target;
    Engine::Vector3 m_StartLocalPosition;
    Engine::Vector3 m_EndLocalPosition;
};

} // namespace Lumo
