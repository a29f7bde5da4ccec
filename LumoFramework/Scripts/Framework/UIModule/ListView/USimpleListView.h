#pragma once
// A recycling list of equal items in one row or column, its size taken from the cell template's item view.
// lstItems: objects placed by hand that stand for items; those beyond the shown count are hidden.
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListView.h"

namespace Lumo
{

class USimpleListView : public IUListView
{
    ENGINE_COMPONENT_DERIVED(USimpleListView, IUListView, alignment, lstItems)

public:
    void Init() override;
    void ForceRefreshListView() { ForceRefreshView(); }

    Alignment alignment = Alignment::Mid;
    std::vector<Engine::Ref<Engine::GameObject>> lstItems;
    Engine::Vector2 itemSize;

protected:
    void AdjustViewportSize(Engine::Vector2 contentSize) override;
    int GetMaxShowItemNum() const override;
    Engine::Vector2 GetContentSize() const override;
    Engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    void HideNonUsableItems() override;
    Engine::Vector2 GetItemSize(int) const override { return itemSize; }

    // The content's size as laid out (its computed size before the first layout).
    Engine::Vector2 ContentRectSize() const;
    // An item's offset across the list's axis from the content's centre line, by `alignment`.
    float CrossOffset(Engine::Vector2 size, Engine::Vector2 item) const;
    bool Vertical() const { return layout == Layout::Vertical; }

private:
    float ItemLength() const { return Vertical() ? itemSize.y : itemSize.x; }
    float Stride() const { return ItemLength() + (Vertical() ? spacing.y : spacing.x); }
};

} // namespace Lumo
