#pragma once
// A recycling grid of equal items (size from the cell template's item view). A vertical grid fills rows of
// numPerRow items from the top-left and scrolls down; a horizontal one fills columns of numPerColumn items and
// scrolls right. The counts across the axis are what fits inside the view between the paddings.
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListView.h"

namespace Lumo
{

class UGridListView : public IUListView
{
    ENGINE_COMPONENT_DERIVED(UGridListView, IUListView)

public:
    void Init() override;

    int m_MaxRow = 0;
    int m_MaxCol = 0;
    int numPerRow = 0;
    int numPerColumn = 0;
    Engine::Vector2 itemSize;

protected:
    int GetMaxShowItemNum() const override;
    Engine::Vector2 GetContentSize() const override;
    Engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    void HideNonUsableItems() override {}
    Engine::Vector2 GetItemSize(int) const override { return itemSize; }

private:
    bool Vertical() const { return layout == Layout::Vertical; }
    // Items in one line across the axis, and the lines that can be in view at once.
    int PerLine() const { return Vertical() ? numPerRow : numPerColumn; }
    int LinesInView() const { return Vertical() ? m_MaxRow : m_MaxCol; }
    Engine::Vector2 Stride() const { return {itemSize.x + spacing.x, itemSize.y + spacing.y}; }
};

} // namespace Lumo
