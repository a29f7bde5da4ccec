#pragma once
// Late in each frame, places itself at an offset plus the target's position scaled per axis, optionally looking
// back along the offset.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class FollowTarget : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(FollowTarget, m_Target, m_Offset, m_Axis, m_LookAtTarget)

public:
    Engine::Transform* target() const { return m_Target.Get(); }
    void SetTarget(Engine::Transform* value)
    {
        m_Target = value;
        Apply();
    }
    void LateUpdate() override { Apply(); }

    Engine::Ref<Engine::Transform> m_Target;
    Engine::Vector3 m_Offset;
    Engine::Vector3 m_Axis{1, 1, 1};
    bool m_LookAtTarget = false;

private:
    void Apply();
};

} // namespace Lumo
