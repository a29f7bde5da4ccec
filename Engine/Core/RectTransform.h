#pragma once
// The UI transform: a rectangle placed relative to its parent's rect by anchors and pivot.
// Stored values are anchorMin/Max, pivot, anchoredPosition, sizeDelta and the local z; localPosition is derived
// (anchor reference point in the parent rect + anchoredPosition), so a parent resize moves children with no
// propagation step. A parent that is not a RectTransform (or no parent) counts as a zero-size rect at its origin.
// Setters work as scripts expect: changing anchors or pivot keeps anchoredPosition and
// sizeDelta (the rect moves); offsetMin/Max edit sizeDelta and anchoredPosition together.
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

#include <array>

namespace Engine
{

class RectTransform final : public Transform
{
public:
    enum class Axis
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom,
    };

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 value) { m_AnchorMin = value; }
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 value) { m_AnchorMax = value; }
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 value) { m_Pivot = value; }
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { m_AnchoredPosition = value; }
    Vector3 anchoredPosition3D() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y, m_LocalPosition.z}; }
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 value) { m_SizeDelta = value; }
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // In local space: position = -pivot * size.
    Rect rect() const;
    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 value) override;

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
};

} // namespace Engine
