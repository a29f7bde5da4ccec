// Angle helpers: the direction of a vector in degrees (-180..180, counter-clockwise from +x) and its mapping to
// one of the eight-way animation directions. kUp, kDown and kNull exist for callers but are never produced.
#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Lumo
{

enum class eMovingDir
{
    kNull = 0,
    kUp = 1,
    kDown = 2,
    kLeft = 3,
    kRight = 4,
    kUp_Right = 5,
    kUp_Left = 6,
    kDown_Right = 7,
    kDown_Left = 8,
};

class MathHelper
{
public:
    static float AngleOfVector(Engine::Vector2 v);
    static float AngleFrom2Position(Engine::Vector3 from, Engine::Vector3 to);
    static eMovingDir Angle2AnimDir(float angle);
};

} // namespace Lumo
