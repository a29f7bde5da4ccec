/*
 * Derives a rectangle and its local position from anchors, pivot, anchored position and size delta
 * each time they are asked for. Nothing is cached: rect asks the parent for its own rect, and so
 * on up the chain until a parent is not a RectTransform. Setters turn the wanted result back into
 * the stored values using the parent's size at that moment.
 */
#include "Engine/Core/RectTransform.h"

namespace Engine
{

Rect RectTransform::ParentRect() const
{
    auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect ? parentRect->rect() : Rect();
}

Vector2 RectTransform::AnchorReference() const
{
    Rect parentRect = ParentRect();
    // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.5 it is 0.5.
    // In a parent 200 wide starting at -100, that gives -100 + 200 * 0.5 = 0.
    Vector2 normalized = m_AnchorMin + Vector2::Scale(m_AnchorMax - m_AnchorMin, m_Pivot);
    return parentRect.position() + Vector2::Scale(parentRect.size(), normalized);
}

Rect RectTransform::rect() const
{
    Vector2 size = Vector2::Scale(ParentRect().size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

Vector3 RectTransform::localPosition() const
{
    Vector2 xy = AnchorReference() + m_AnchoredPosition;
    return {xy.x, xy.y, m_LocalPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 value)
{
    // The inverse of localPosition, so reading back returns the value set as long as the parent
    // rect, anchors and pivot stay the same.
    m_AnchoredPosition = Vector2(value.x, value.y) - AnchorReference();
    m_LocalPosition.z = value.z;
}

void RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    m_AnchoredPosition = {value.x, value.y};
    m_LocalPosition.z = value.z;
}

Vector2 RectTransform::offsetMin() const
{
    return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    Vector2 offset = value - offsetMin();
    // Moves the lower corner and leaves offsetMax alone. With size delta 100, pivot 0.5 and
    // position 0, changing -50 to -30 gives size delta 80 and position 10, so offsetMax is still
    // 50.
    m_SizeDelta -= offset;
    m_AnchoredPosition += Vector2::Scale(offset, Vector2::one() - m_Pivot);
}

Vector2 RectTransform::offsetMax() const
{
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one() - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 offset = value - offsetMax();
    m_SizeDelta += offset;
    // Moving by the pivot's share of the growth keeps offsetMin where it was.
    m_AnchoredPosition += Vector2::Scale(offset, m_Pivot);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin()), Vector3(r.xMin(), r.yMax()), Vector3(r.xMax(), r.yMax()),
            Vector3(r.xMax(), r.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners)
        corner = TransformPoint(corner);
    return corners;
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const
{
    std::array<Vector3, 4> world = GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        corners[i] = world[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    int i = static_cast<int>(axis);
    // Subtracts what the anchors already contribute: in a parent 200 wide with anchors 0 and 1, a
    // size of 150 stores -50.
    m_SizeDelta[i] = size - ParentRect().size()[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    m_AnchorMin[axis] = anchor;
    m_AnchorMax[axis] = anchor;
    m_SizeDelta[axis] = size;
    // Places the pivot, not the edge. For size 100, inset 10 and pivot 0.5, this is 60 from the
    // left edge or -60 from the right.
    m_AnchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - m_Pivot[axis]) : inset + size * m_Pivot[axis];
}

} // namespace Engine
