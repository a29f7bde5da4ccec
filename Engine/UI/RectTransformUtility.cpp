/*
 * Projects a screen point along +z onto a rect's plane, then builds on that hit: it becomes a
 * point in the rect's own space, which in turn feeds the containment test. A null camera means
 * screen and world coordinates are the same, in both directions. When the projection fails, false
 * passes up through the callers and the output point is zero.
 */
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/UI/Camera.h"

#include <cmath>

namespace Engine
{

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint)
{
    worldPoint = Vector3::zero();
    if (!rect)
        return false;
    Vector3 origin = camera ? camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                            : Vector3(screenPoint.x, screenPoint.y, 0.0f);
    Vector3 direction = Vector3::forward();
    Vector3 normal = rect->rotation() * Vector3::back();
    float facing = Vector3::Dot(direction, normal);
    // An edge-on plane has no single hit point, and the division below would blow up.
    if (std::fabs(facing) < 1e-6f)
        return false;
    // An unrotated rect at z 5 seen from z 0 has facing -1 and dot product -5, so distance is 5. A
    // negative distance is accepted too.
    float distance = Vector3::Dot(rect->position() - origin, normal) / facing;
    worldPoint = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint)
{
    localPoint = Vector2::zero();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    localPoint = rect->InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint)
{
    return camera ? Vector2(camera->WorldToScreenPoint(worldPoint)) : Vector2(worldPoint);
}

} // namespace Engine
