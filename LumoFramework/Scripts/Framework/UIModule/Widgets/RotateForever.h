#pragma once
// An endless linear rotation, one full turn every m_Duration seconds about z (or y), relative to the current
// rotation and linked to the object so that it dies with it.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Tween.h"

namespace Lumo
{

class RotateForever : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(RotateForever, m_Target, m_Duration, clockwise, y_Axis)

public:
    void OnEnable() override { StartAnim(m_Target.Get()); }
    void StartAnim(Engine::Transform* target);

    Engine::Ref<Engine::Transform> m_Target;
    float m_Duration = 5.0f;
    bool clockwise = true;
    bool y_Axis = false;

private:
    Engine::Tween m_Tweener;
};

} // namespace Lumo
