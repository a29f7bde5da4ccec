#pragma once
// A recycling list of items of different sizes in one row or column; each item's size comes from `itemView`
// (the cell template's item view when none is set) and is read once per SetDataCount / ForceUpdateList.
// Item offsets are kept as running sums, so finding the first item in view is a binary search.
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListItemView.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleListView.h"

#include <vector>

namespace Lumo
{

class USimpleDiffSizeListView : public USimpleListView
{
    ENGINE_COMPONENT_DERIVED(USimpleDiffSizeListView, USimpleListView, itemView)

public:
    void Init() override;

    Engine::Ref<IUListItemView> itemView;

protected:
    int GetMaxShowItemNum() const override { return m_MaxShown; }
    Engine::Vector2 GetContentSize() const override;
    Engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    Engine::Vector2 GetItemSize(int index) const override;

private:
    float Length(Engine::Vector2 size) const { return Vertical() ? size.y : size.x; }
    float AxisSpacingLength() const { return Vertical() ? spacing.y : spacing.x; }
    void MeasureItems() const;

    // Filled by GetContentSize, which every count or view change calls first.
    mutable std::vector<Engine::Vector2> m_Sizes;
    mutable std::vector<float> m_Starts; // each item's leading edge from the content's start, padding included
    mutable int m_MaxShown = 0;
};

} // namespace Lumo
