/*
 * Supplies LoopScrollRect with cell metrics read from the content's grid layout. PrepareLayout
 * finds the grid and must run before the metrics are used.
 */
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/ListView.h"

#include "Engine/Core/Debug.h"

namespace Lumo
{

Engine::Vector2 ListView::CellSize() const
{
    return m_Grid ? m_Grid->cellSize() : LoopScrollRect::CellSize();
}

void ListView::PrepareLayout()
{
    m_Grid = content() ? content()->GetComponent<Engine::GridLayoutGroup>() : nullptr;
    m_PerLine = 1;
    Engine::GridLayoutGroup* grid = m_Grid.Get();
    if (!grid)
        return;
    // Left enabled, the grid would rearrange the children and override the positions set by
    // PlaceItem.
    grid->SetEnabled(false);
    using Constraint = Engine::GridLayoutGroup::Constraint;
    // The fixed count has to run across the scroll axis; with another constraint the error is
    // logged and the list stays at one cell per line.
    const Constraint wanted = Vertical() ? Constraint::FixedColumnCount : Constraint::FixedRowCount;
    if (grid->constraint() == wanted)
        m_PerLine = grid->constraintCount();
    else
        Engine::Debug::LogError(Vertical() ? "[Vertical Mode ListView] unsupported GridLayoutGroup constraint"
                                           : "[Horizontal Mode ListView] unsupported GridLayoutGroup constraint");
}

} // namespace Lumo
