/*
 * Lays children out in equal cells, deriving column and row counts from the constraint or, without
 * one, from the space available. The Calculate methods report the size the grid needs per axis,
 * and the Set methods then size and place the children. With no fixed count, the rows needed
 * depend on the rect's current width, so the width must be settled before the vertical
 * calculation. Placement waits for the vertical pass because a child's index maps to a column and
 * a row together.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include <climits>
#include <cmath>

namespace Engine
{

namespace
{

// Rounds up without computing count + per - 1, which would overflow when per is INT_MAX. 7
// children at 3 per line give 3 lines; a non-positive per gives 0.
int CeilDiv(int count, int per)
{
    return per > 0 ? count / per + (count % per > 0 ? 1 : 0) : 0;
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = m_ConstraintCount;
    else if (m_Constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = Mathf::CeilToInt(count / static_cast<float>(m_ConstraintCount) - 0.001f);
    else
    {
        minColumns = 1;
        // Aims for a roughly square grid: 10 children prefer 4 columns, while the minimum stays at
        // one.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float pad = static_cast<float>(padding().horizontal());
    // n columns have n - 1 gaps, so one spacing is taken off. With padding 10, cells of 100 and
    // spacing 5, three columns need 10 + 315 - 5 = 320.
    SetLayoutInputForAxis(pad + (m_CellSize.x + m_Spacing.x) * minColumns - m_Spacing.x,
                          pad + (m_CellSize.x + m_Spacing.x) * preferredColumns - m_Spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
        minRows = Mathf::CeilToInt(count / static_cast<float>(m_ConstraintCount) - 0.001f);
    else if (m_Constraint == Constraint::FixedRowCount)
        minRows = m_ConstraintCount;
    else
    {
        float width = rectTransform() ? rectTransform()->rect().width : 0.0f;
        // Spacing is added because the last column has no gap after it, and 0.001 keeps an exact
        // fit from losing a column to rounding: width 320 with padding 10, cell 100 and spacing 5
        // gives 315.001 / 105, so 3. At least one column keeps the next division valid.
        int cellCountX = Mathf::Max(1, Mathf::FloorToInt((width - padding().horizontal() + m_Spacing.x + 0.001f) /
                                                         (m_CellSize.x + m_Spacing.x)));
        minRows = Mathf::CeilToInt(count / static_cast<float>(cellCountX));
    }
    float minSpace = padding().vertical() + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal()
{
    // Sizes only; positions need both axes and are set with the vertical pass.
    for (RectTransform* child : rectChildren())
    {
        // Both anchors share one point, so the size delta is the child's full size.
        child->SetAnchorMin(Vector2::up());
        child->SetAnchorMax(Vector2::up());
        child->SetSizeDelta(m_CellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical()
{
    RectTransform* self = rectTransform();
    if (!self)
        return;
    std::vector<RectTransform*> children = rectChildren();
    int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    float width = self->rect().width;
    float height = self->rect().height;
    int cellCountX = 1;
    int cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        cellCountX = m_ConstraintCount;
        if (count > cellCountX)
            cellCountY = CeilDiv(count, cellCountX);
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        cellCountY = m_ConstraintCount;
        if (count > cellCountY)
            cellCountX = CeilDiv(count, cellCountY);
    }
    else
    {
        // A cell plus spacing of zero or less cannot be divided by, so the count becomes unlimited
        // and is clamped to the number of children below.
        cellCountX = m_CellSize.x + m_Spacing.x <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((width - padding().horizontal() + m_Spacing.x + 0.001f) /
                                                           (m_CellSize.x + m_Spacing.x)));
        cellCountY = m_CellSize.y + m_Spacing.y <= 0.0f
                         ? INT_MAX
                         : Mathf::Max(1, Mathf::FloorToInt((height - padding().vertical() + m_Spacing.y + 0.001f) /
                                                           (m_CellSize.y + m_Spacing.y)));
    }
    // The corner's value splits into two flags: remainder 1 mirrors columns, quotient 1 mirrors
    // rows, so 3 mirrors both.
    int cornerX = static_cast<int>(m_StartCorner) % 2;
    int cornerY = static_cast<int>(m_StartCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (m_StartAxis == Axis::Horizontal)
    {
        // The wrap length stays unclamped, while the actual counts shrink to the cells in use. Two
        // children in a five-column grid give an actual width of 2, so alignment works on the
        // occupied block.
        cellsPerMainAxis = cellCountX;
        actualCellCountX = Mathf::Clamp(cellCountX, 1, count);
        actualCellCountY = Mathf::Clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    }
    else
    {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, count);
        actualCellCountX = Mathf::Clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    Vector2 requiredSpace{actualCellCountX * m_CellSize.x + (actualCellCountX - 1) * m_Spacing.x,
                          actualCellCountY * m_CellSize.y + (actualCellCountY - 1) * m_Spacing.y};
    Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int i = 0; i < count; ++i)
    {
        // With 3 cells per main axis, child 5 lands in column 2, row 1 when filling horizontally,
        // and in column 1, row 2 when filling vertically. Mirroring three columns then turns
        // column 2 into 0.
        int positionX = m_StartAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int positionY = m_StartAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (cornerX == 1)
            positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1)
            positionY = actualCellCountY - 1 - positionY;
        SetChildAlongAxis(children[i], 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * positionX, m_CellSize.x, 1.0f);
        SetChildAlongAxis(children[i], 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * positionY, m_CellSize.y, 1.0f);
    }
}

} // namespace Engine
