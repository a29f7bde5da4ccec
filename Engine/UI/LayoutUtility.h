#pragma once
// Reads the layout sizes of an object from its layout elements. Of the active, enabled ILayoutElement components on
// the object, those with the highest layoutPriority that set a value (>= 0) decide it, and among those the largest
// value wins. Min and flexible sizes default to 0; the preferred size is at least the min size.
#include "Engine/Core/RectTransform.h"

namespace Engine
{

class ILayoutElement;

class LayoutUtility
{
public:
    // axis 0: horizontal, 1: vertical.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
};

} // namespace Engine
