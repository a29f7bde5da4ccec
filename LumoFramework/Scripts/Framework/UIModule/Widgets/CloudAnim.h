#pragma once
// A cloud drifting across a rectangle of its parent on a sine path, choosing a new random direction, speed,
// height and swing each time it leaves the rectangle.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class CloudAnim : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(CloudAnim, m_Rect, m_SpeedX, m_R)

public:
    void Awake() override;
    void Update() override;

    float currentSpeed() const { return m_CurrentSpeed; }
    float baseY() const { return m_BaseY; }

    Engine::Rect m_Rect;
    float m_SpeedX = 10.0f;
    float m_R = 5.0f;

private:
    void ChoosePath(bool place);

    float m_BaseY = 0.0f;
    float m_CurrentSpeed = 0.0f;
    Engine::Vector3 m_OriPosition;
};

} // namespace Lumo
