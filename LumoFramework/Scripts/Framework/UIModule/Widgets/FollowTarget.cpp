/*
 * Places the object from the target's position late in each frame, and at once when SetTarget is
 * called; without a target it stays where it is.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/FollowTarget.h"

#include "Engine/Math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Lumo
{

void FollowTarget::Apply()
{
    Engine::Transform* followed = m_Target.Get();
    if (!followed)
        return;
    const Engine::Vector3 p = followed->position();
    // An axis of 0 pins that coordinate to the offset: offset (0, 5, -10), target (3, 2, 7) and
    // axis (1, 0, 1) give (3, 5, -3).
    transform()->SetPosition({m_Offset.x + p.x * m_Axis.x, m_Offset.y + p.y * m_Axis.y, m_Offset.z + p.z * m_Axis.z});
    if (!m_LookAtTarget)
        return;
    // Forward (+z) turned to point along -offset: yaw about y, then pitch about x.
    const float length = std::sqrt(m_Offset.x * m_Offset.x + m_Offset.y * m_Offset.y + m_Offset.z * m_Offset.z);
    // A zero offset has no direction and would divide by 0, so the rotation is kept.
    if (length <= 0.0f)
        return;
    constexpr float toDegrees = 180.0f / std::numbers::pi_v<float>;
    const Engine::Vector3 dir{-m_Offset.x / length, -m_Offset.y / length, -m_Offset.z / length};
    transform()->SetRotation(
        Engine::Quaternion::Euler(-std::asin(dir.y) * toDegrees, std::atan2(dir.x, dir.z) * toDegrees, 0.0f));
}

} // namespace Lumo
