/*
 * Does the work that concrete layout groups share. While enabled, a group is registered with
 * LayoutRebuilder, whose horizontal input pass refreshes the child list that rectChildren later
 * hands out. A derived group is expected to report its totals through SetLayoutInputForAxis, then
 * place children from GetStartOffset with SetChildAlongAxis. Axis 0 is horizontal and 1 vertical
 * throughout.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UICast.h"

namespace Engine
{

namespace
{

// Returns false when there is no ignorer at all, so an ordinary child takes part in layout. The
// enabled state of the ignorer is not looked at.
bool IgnoresLayout(const GameObject* go)
{
    bool anyIgnorer = false;
    for (const auto& component : go->components())
        if (auto* ignorer = UICast<ILayoutIgnorer>(component.get()))
        {
            if (!ignorer->ignoreLayout())
                return false;
            anyIgnorer = true;
        }
    return anyIgnorer;
}

} // namespace

void LayoutGroup::OnEnable()
{
    LayoutRebuilder::RegisterController(this);
}

void LayoutGroup::OnDisable()
{
    LayoutRebuilder::UnregisterController(this);
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Only this pass refills the list, so the passes after it work on the same children until the
    // next horizontal input pass.
    m_RectChildren.clear();
    for (Transform* child : transform()->children())
    {
        RectTransform* rect = AsRectTransform(child);
        if (!rect || !child->gameObject()->activeInHierarchy() || IgnoresLayout(child->gameObject()))
            continue;
        m_RectChildren.emplace_back(rect);
    }
}

RectTransform* LayoutGroup::rectTransform() const
{
    return AsRectTransform(transform());
}

// Skips refs whose child has been destroyed since collection, so the result can be shorter than
// the stored list.
std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> out;
    out.reserve(m_RectChildren.size());
    for (const Ref<RectTransform>& ref : m_RectChildren)
        if (RectTransform* rect = ref.Get())
            out.push_back(rect);
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    m_TotalMinSize[axis] = totalMin;
    m_TotalPreferredSize[axis] = totalPreferred;
    m_TotalFlexibleSize[axis] = totalFlexible;
}

// Anchor value 5 gives 5 % 3 = 2, so 1.0 horizontally, and 5 / 3 = 1, so 0.5 vertically.
float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    int anchor = static_cast<int>(m_ChildAlignment);
    return axis == 0 ? (anchor % 3) * 0.5f : (anchor / 3) * 0.5f;
}

// With 300 available, padding 10 left and 20 right, content 200 and alignment 0.5, the surplus is
// 70 and the start 10 + 35 = 45. If only 200 is available, the surplus is -30 and the start -5, so
// content overflows on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    float requiredSpace =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    RectTransform* rect = rectTransform();
    float availableSpace = rect ? rect->rect().size()[axis] : 0.0f;
    float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor)
{
    if (!child)
        return;
    child->SetAnchorMin(Vector2::up());
    child->SetAnchorMax(Vector2::up());
    Vector2 anchored = child->anchoredPosition();
    float size = child->sizeDelta()[axis];
    // Anchored y grows upwards from the top edge, hence the minus signs: pos 10, size 40 and pivot
    // 0.5 give -30, which puts the top edge at -10.
    anchored[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - child->pivot()[axis]) * scaleFactor;
    child->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor)
{
    if (!child)
        return;
    child->SetAnchorMin(Vector2::up());
    child->SetAnchorMax(Vector2::up());
    Vector2 sizeDelta = child->sizeDelta();
    // With both anchors at one point, sizeDelta is the child's own size, so it can be assigned
    // directly.
    sizeDelta[axis] = size;
    child->SetSizeDelta(sizeDelta);
    Vector2 anchored = child->anchoredPosition();
    anchored[axis] = axis == 0 ? pos + size * child->pivot()[axis] * scaleFactor
                               : -pos - size * (1.0f - child->pivot()[axis]) * scaleFactor;
    child->SetAnchoredPosition(anchored);
}

} // namespace Engine
