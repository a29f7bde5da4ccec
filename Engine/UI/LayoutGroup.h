#pragma once
// Base of the layout groups: collects the children it lays out (active, and not ignoring layout through an
// ILayoutIgnorer), keeps its own min/preferred/flexible sizes per axis (so a group is a layout element for its
// parent), and places children: a placed child gets both anchors at the parent's top-left corner (0, 1), its size
// along the axis, and an anchored position that puts its rect at `pos` from the padded top-left edge, whatever its
// pivot. Child alignment spreads surplus space: column (anchor % 3) and row (anchor / 3) give 0, 0.5 or 1.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/TextAnchor.h"

#include <vector>

namespace Engine
{

struct RectOffset
{
    ENGINE_STRUCT(RectOffset, left, right, top, bottom)
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public MonoBehaviour, public ILayoutElement, public ILayoutGroup
{
    ENGINE_COMPONENT(LayoutGroup, m_Padding, m_ChildAlignment)

public:
    const RectOffset& padding() const { return m_Padding; }
    void SetPadding(RectOffset value) { m_Padding = value; }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor value) { m_ChildAlignment = value; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_TotalMinSize.x; }
    float preferredWidth() const override { return m_TotalPreferredSize.x; }
    float flexibleWidth() const override { return m_TotalFlexibleSize.x; }
    float minHeight() const override { return m_TotalMinSize.y; }
    float preferredHeight() const override { return m_TotalPreferredSize.y; }
    float flexibleHeight() const override { return m_TotalFlexibleSize.y; }
    int layoutPriority() const override { return 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // The children collected by the last CalculateLayoutInputHorizontal (live ones only).
    std::vector<RectTransform*> rectChildren() const;
    float GetTotalMinSize(int axis) const { return m_TotalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_TotalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_TotalFlexibleSize[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);

private:
    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> m_RectChildren;
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
};

} // namespace Engine
