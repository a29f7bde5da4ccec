/*
 * Resolves one layout size of an object from its competing layout elements. The three size getters
 * pick the property for the axis and pass it as a captureless lambda to GetLayoutProperty, which
 * does the selection in one pass over the components. Nothing is cached, so each call sees the
 * current values.
 */
#include "Engine/UI/LayoutUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/UICast.h"

#include <limits>

namespace Engine
{

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue)
{
    // A null rect gives 0, not defaultValue.
    if (!rect)
        return 0.0f;
    float value = defaultValue;
    int maxPriority = std::numeric_limits<int>::min();
    for (const auto& component : rect->gameObject()->components())
    {
        const ILayoutElement* element = UICast<ILayoutElement>(component.get());
        if (!element || !IsActiveComponent(component.get()))
            continue;
        int priority = element->layoutPriority();
        if (priority < maxPriority)
            continue;
        float prop = property(*element);
        // Tested before maxPriority is raised, so an element that leaves this property unset does
        // not hide lower priorities. With 30 at priority 0, then -1 and 20 at priority 1, the
        // result goes 30, 30, 20.
        if (prop < 0.0f)
            continue;
        if (priority > maxPriority)
        {
            value = prop;
            maxPriority = priority;
        }
        else if (prop > value)
            value = prop;
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis)
{
    float preferred = axis == 0 ? GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                                : GetLayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // A min of 50 with a preferred of 30 gives 50, so callers can count on preferred minus min
    // never being negative.
    return Mathf::Max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis)
{
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace Engine
