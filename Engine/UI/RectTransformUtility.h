#pragma once
// Conversions between screen points and UI rects. `camera` is the camera the rect's canvas is seen through, nullptr
// for a screen-space overlay canvas (where world units are screen pixels). A screen point is taken along the view
// direction (+z) to the plane of the rect; false when that plane is edge-on to the view.
#include "Engine/Core/RectTransform.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

namespace Engine
{

class Camera;

class RectTransformUtility
{
public:
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

} // namespace Engine
