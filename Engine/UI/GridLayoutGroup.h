#pragma once
// Children in a grid of equal cells (cellSize, spacing), filled from startCorner along startAxis.
// constraint Flexible fits as many columns (or rows, along a vertical start axis) as the rect allows;
// FixedColumnCount / FixedRowCount fix that count to constraintCount. The grid's preferred width is about
// sqrt(n) columns when flexible; its height is what the columns need. The block of used cells is placed in the
// rect by childAlignment. Every child is sized to the cell.
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine
{

class GridLayoutGroup final : public LayoutGroup
{
public:
    enum class Corner
    {
        UpperLeft,
        UpperRight,
        LowerLeft,
        LowerRight,
    };
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

private:
    ENGINE_COMPONENT_DERIVED(GridLayoutGroup, LayoutGroup, m_StartCorner, m_StartAxis, m_CellSize, m_Spacing,
                             m_Constraint, m_ConstraintCount)

public:
    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner value) { m_StartCorner = value; }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis value) { m_StartAxis = value; }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 value) { m_CellSize = value; }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 value) { m_Spacing = value; }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint value) { m_Constraint = value; }
    int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int value) { m_ConstraintCount = Mathf::Max(1, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100.0f, 100.0f};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    int m_ConstraintCount = 2;
};

ENGINE_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
ENGINE_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical)
ENGINE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

} // namespace Engine
