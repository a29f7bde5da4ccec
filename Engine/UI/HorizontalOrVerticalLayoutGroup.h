#pragma once
// Lays children out in a row (horizontal) or a column (vertical), the usual way:
// - Input: along the layout axis the group's sizes are the sums of the children's sizes plus spacing and padding;
//   across it, the largest child plus padding. A child's sizes are its layout sizes when the group controls that
//   dimension (childControlWidth/Height), else its current size with no flexibility; childForceExpand makes every
//   child at least 1 flexible. childScale multiplies a child's sizes by its local scale.
// - Placement along the axis: sizes go from min towards preferred as the space grows from the total min to the
//   total preferred size, then space beyond the preferred size is shared by flexibility. Without any flexibility
//   the surplus is placed by childAlignment. Across the axis each child gets the inner size clamped to its
//   [min, flexible ? full size : preferred] range, placed by childAlignment. A child whose size is not controlled
//   keeps its size and is aligned within its slot.
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine
{

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    ENGINE_COMPONENT_DERIVED(HorizontalOrVerticalLayoutGroup, LayoutGroup, m_Spacing, m_ChildForceExpandWidth,
                             m_ChildForceExpandHeight, m_ChildControlWidth, m_ChildControlHeight, m_ChildScaleWidth,
                             m_ChildScaleHeight)

public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float value) { m_Spacing = value; }
    bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { m_ChildForceExpandWidth = value; }
    bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { m_ChildForceExpandHeight = value; }
    bool childControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool value) { m_ChildControlWidth = value; }
    bool childControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool value) { m_ChildControlHeight = value; }
    bool childScaleWidth() const { return m_ChildScaleWidth; }
    void SetChildScaleWidth(bool value) { m_ChildScaleWidth = value; }
    bool childScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildScaleHeight(bool value) { m_ChildScaleHeight = value; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;
};

} // namespace Engine
