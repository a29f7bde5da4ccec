#pragma once
// Spins its object about the axis perpendicular to the screen, `speed` degrees per second of game time.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace MainGame
{

class UIRotate : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(UIRotate, speed)

public:
    float speed = 0.0f;

protected:
    void Update() override;
};

} // namespace MainGame
