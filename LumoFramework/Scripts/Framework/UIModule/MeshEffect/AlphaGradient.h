#pragma once
// Fades a graphic by its place among its siblings, once per frame: with n siblings and index i,
// alpha = 1 - min(m_MaxStep, 1 / n) x (n - i), kept within [0.2, 1]; the colour's red, green and blue stay.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Graphic.h"

namespace Lumo
{

class AlphaGradient : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(AlphaGradient, m_Target, m_MaxStep)

public:
    Engine::Ref<Engine::Graphic> m_Target; // this object's graphic when empty
    float m_MaxStep = 0.2f;

protected:
    void Update() override;
};

} // namespace Lumo
