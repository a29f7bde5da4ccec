/*
 * Moves the cloud along x each frame and derives its height from x; leaving the rectangle picks a
 * new path. Waking picks one too but keeps the cloud where it was placed.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CloudAnim.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <cmath>

namespace Lumo
{

void CloudAnim::Awake()
{
    m_OriPosition = transform()->localPosition();
    ChoosePath(false);
}

void CloudAnim::ChoosePath(bool place)
{
    const bool rightwards = RandomHelper::Range(0, 10) < 6;
    m_CurrentSpeed = std::trunc(RandomHelper::Range(30.0f, m_SpeedX)) * (rightwards ? 1.0f : -1.0f);
    // Measured from the height at waking, not from the last path, so heights don't drift.
    m_BaseY = m_OriPosition.y + static_cast<float>(RandomHelper::Range(10, 100));
    m_R = RandomHelper::Range(15.0f, m_Rect.height);
    if (place)
        transform()->SetLocalPosition({rightwards ? m_Rect.xMin() : m_Rect.xMax(), m_BaseY, 0.0f});
}

void CloudAnim::Update()
{
    Engine::Vector3 position = transform()->localPosition();
    position.x += m_CurrentSpeed * Engine::Time::deltaTime();
    // The wave depends on x and not on time: one takes about 209 units, so faster clouds bob
    // faster.
    position.y = m_BaseY + m_R * std::sin(0.03f * position.x);
    transform()->SetLocalPosition(position);
    if (position.x < m_Rect.xMin() || position.x > m_Rect.xMax())
        ChoosePath(true);
}

} // namespace Lumo
