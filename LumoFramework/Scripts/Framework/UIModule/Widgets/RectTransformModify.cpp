/*
 * Turns two opposite points into the centre and size of a rectangle, with optional offsets for
 * both.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RectTransformModify.h"

#include <cmath>

namespace Lumo
{

void RectTransformModify::Awake()
{
    if (!m_RectTransform)
        m_RectTransform = dynamic_cast<Engine::RectTransform*>(transform());
}

void RectTransformModify::SetLocatingPoints(std::span<const Engine::Vector3> points, Engine::Vector2 sizeOffset,
                                            Engine::Vector2 positionOffset)
{
    Engine::RectTransform* rect = m_RectTransform.Get();
    if (!rect || points.size() < 4)
        return;
    const Engine::Vector3 p0 = points[0];
    const Engine::Vector3 p2 = points[2];
    // Points (0, 0) and (100, 40) give the centre (50, 20) and the size 100 x 40. The absolute
    // values below make the order of the two points irrelevant.
    rect->SetLocalPosition({(p0.x + p2.x) / 2 + positionOffset.x, (p0.y + p2.y) / 2 + positionOffset.y, 0.0f});
    rect->SetSizeDelta({std::abs(p2.x - p0.x) + sizeOffset.x, std::abs(p2.y - p0.y) + sizeOffset.y});
}

} // namespace Lumo
