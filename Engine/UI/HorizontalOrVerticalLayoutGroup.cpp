/*
 * Measures and places children for rows and columns with one pair of methods, where axis 0 is
 * width and axis 1 is height. CalcAlongAxis folds the children's sizes into total min, preferred
 * and flexible values and hands them to the base group. SetChildrenAlongAxis later reads those
 * totals back to divide the real rect, so the measuring pass of an axis has to come before its
 * placing pass. Both take child sizes from GetChildSizes, which keeps the two passes consistent.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/UI/LayoutUtility.h"

namespace Engine
{

// With an uncontrolled size, min and preferred are equal, so interpolating between them later
// gives the child's own size. Force expand still applies then: the slot grows, and the child is
// aligned inside it.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    if (!controlSize)
    {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand)
        flexible = Mathf::Max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    float combinedPadding = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis runs across the layout direction: height for a row (false, axis 1) and
    // width for a column (true, axis 0).
    bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<RectTransform*> children = rectChildren();
    for (RectTransform* child : children)
    {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale)
        {
            float scale = child->localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis)
        {
            totalMin = Mathf::Max(min + combinedPadding, totalMin);
            totalPreferred = Mathf::Max(preferred + combinedPadding, totalPreferred);
            totalFlexible = Mathf::Max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one gap per child, but n children have n - 1 gaps. Three children of 50 with
    // spacing 10 and no padding reach 180, then drop to 170.
    if (!alongOtherAxis && !children.empty())
    {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    RectTransform* self = rectTransform();
    if (!self)
        return;
    float size = self->rect().size()[axis];
    bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    std::vector<RectTransform*> children = rectChildren();

    if (alongOtherAxis)
    {
        float innerSize = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : children)
        {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->localScale()[axis] : 1.0f;
            // With an inner size of 200, min 50 and preferred 120, an inflexible child gets 120
            // and a flexible one 200. If min exceeds the inner size, min wins and the child
            // overflows.
            float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0.0f ? size : preferred);
            float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize)
                SetChildAlongAxis(child, axis, startOffset, requiredSpace, scale);
            else
            {
                float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float itemFlexibleMultiplier = 0.0f;
    float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0.0f)
    {
        // The stored total includes padding, which is taken off here so that GetStartOffset
        // receives only the space of the children and their gaps.
        if (GetTotalFlexibleSize(axis) == 0.0f)
            pos =
                GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                         static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (GetTotalFlexibleSize(axis) > 0.0f)
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
    }
    // Stays 0 when the totals are equal, which avoids dividing by zero. A size of 250 between a
    // min of 200 and a preferred of 300 gives 0.5.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (RectTransform* child : children)
    {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        // flexible is unscaled here although the total was scaled; the scale applied when pos
        // advances evens this out. With one child of scale 0.5 and flexible 1, a surplus of 100
        // gives a multiplier of 200, which takes up 100 after scaling.
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize)
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        else
        {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + m_Spacing;
    }
}

} // namespace Engine
