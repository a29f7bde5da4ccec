#pragma once
// A recycling list of equal items in one row or column, its size taken from the cell template's item view.
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListView.h"

namespace Lumo
{

class USimpleListView : public IUListView
{
    ENGINE_COMPONENT_DERIVED(USimpleListView, IUListView)

public:
    void Init() override;
    void ForceRefreshListView() { ForceRefreshView(); }

    Alignment alignment = Alignment::Mid;
    Engine::Vector2 itemSize;

protected:
    void AdjustViewportSize(Engine::Vector2 contentSize) override;
    int GetMaxShowItemNum() const override;
    Engine::Vector2 GetContentSize() const override;
    Engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    void HideNonUsableItems() override {}
    Engine::Vector2 GetItemSize(int) const override { return itemSize; }

private:
    bool Vertical() const { return layout == Layout::Vertical; }
    float ItemLength() const { return Vertical() ? itemSize.y : itemSize.x; }
    float Stride() const { return ItemLength() + (Vertical() ? spacing.y : spacing.x); }
};

} // namespace Lumo
