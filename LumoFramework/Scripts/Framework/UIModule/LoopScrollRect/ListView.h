#pragma once
// A looping scroll view whose cells are sized by a grid layout on its content: the grid's cell size, spacing and
// constraint count (fixed columns for a vertical list, fixed rows for a horizontal one). The grid itself is
// switched off, as the list places its items. Without a grid, one item of the template's size per line.
#include "Engine/UI/GridLayoutGroup.h"
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/LoopScrollRect.h"

namespace Lumo
{

class ListView : public LoopScrollRect
{
    ENGINE_COMPONENT_DERIVED(ListView, LoopScrollRect)

protected:
    Engine::Vector2 CellSize() const override;
    Engine::Vector2 CellSpacing() const override { return m_Grid ? m_Grid->spacing() : Engine::Vector2{}; }
    int CellsPerLine() const override { return m_PerLine; }
    void PrepareLayout() override;

private:
    Engine::Ref<Engine::GridLayoutGroup> m_Grid;
    int m_PerLine = 1;
};

} // namespace Lumo
