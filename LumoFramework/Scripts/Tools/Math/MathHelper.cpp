/*
 * Turns a vector or a pair of positions into an angle in degrees, which can then be sorted into
 * animation sectors of unequal width.
 */
#include "LumoFramework/Scripts/Tools/Math/MathHelper.h"

#include <cmath>

namespace Lumo
{

float MathHelper::AngleOfVector(Engine::Vector2 v)
{
    return std::atan2(v.y, v.x) * 57.29578f;
}

float MathHelper::AngleFrom2Position(Engine::Vector3 from, Engine::Vector3 to)
{
    return AngleOfVector(Engine::Vector2(to.x - from.x, to.y - from.y));
}

// Upper borders belong to the lower sector: 30 is kRight, 31 is kUp_Right. Both 170 and -170 give
// kLeft, whose sector spans the ±180 seam.
eMovingDir MathHelper::Angle2AnimDir(float angle)
{
    if (angle >= -45)
    {
        if (angle <= 30)
        {
            return eMovingDir::kRight;
        }
        if (angle <= 90)
        {
            return eMovingDir::kUp_Right;
        }
        return angle <= 150 ? eMovingDir::kUp_Left : eMovingDir::kLeft;
    }
    if (angle >= -90)
    {
        return eMovingDir::kDown_Right;
    }
    return angle >= -135 ? eMovingDir::kDown_Left : eMovingDir::kLeft;
}

} // namespace Lumo
