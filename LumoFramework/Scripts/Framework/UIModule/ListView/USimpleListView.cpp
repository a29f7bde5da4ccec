/*
 * Lays out equal items along one axis, using a single stride of item length plus spacing for the
 * count, the start index and the positions. Init takes the item size from the cell template, so it
 * must precede the geometry queries. Along the other axis, items are placed by alignment, which
 * with Mid also lets a short list shrink its viewport. ContentRectSize and CrossOffset are shared
 * with the derived list of unequal items.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleListView.h"

#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListItemView.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

void USimpleListView::Init()
{
    // Without a template or an item view on it, itemSize keeps the value it had.
    IUListView::Init();
    if (const Engine::GameObject* prefab = itemPrefab.Get())
        if (const IUListItemView* view = prefab->GetComponent<IUListItemView>())
            itemSize = view->GetItemSize(0);
}

int USimpleListView::GetMaxShowItemNum() const
{
    const float view = Vertical() ? scrollRectSize.y : scrollRectSize.x;
    // Rounding up covers a partial item at the far edge, and the extra one covers a partial item
    // at the near edge: view 250 and stride 100 give 3 + 1 = 4. A stride of zero or less shows
    // nothing.
    return Stride() > 0.0f ? static_cast<int>(std::ceil(view / Stride())) + 1 : 0;
}

Engine::Vector2 USimpleListView::GetContentSize() const
{
    const float n = static_cast<float>(lstCount);
    const float gaps = std::max(0.0f, n - 1);
    if (Vertical())
        return {scrollRectSize.x, padding.y + padding.w + n * itemSize.y + gaps * spacing.y};
    return {padding.x + padding.z + n * itemSize.x + gaps * spacing.x, scrollRectSize.y};
}

int USimpleListView::GetStartIndex() const
{
    const float leading = Vertical() ? padding.y : padding.x;
    if (Stride() <= 0.0f)
        return 0;
    const int index = static_cast<int>((ContentOffset() - leading) / Stride());
    return index < 0 || index >= lstCount ? 0 : index;
}

Engine::Vector2 USimpleListView::ContentRectSize() const
{
    return content ? Engine::Vector2{content->rect().width, content->rect().height} : GetContentSize();
}

float USimpleListView::CrossOffset(Engine::Vector2 size, Engine::Vector2 item) const
{
    // Width 300 and item width 100 give -100 for Left and 100 for Right. An alignment belonging to
    // the other axis, such as Top in a vertical list, centres the item like Mid.
    if (Vertical())
    {
        if (alignment == Alignment::Right)
            return (size.x - item.x) / 2;
        if (alignment == Alignment::Left)
            return -(size.x - item.x) / 2;
        return 0.0f;
    }
    if (alignment == Alignment::Top)
        return (size.y - item.y) / 2;
    if (alignment == Alignment::Bottom)
        return -(size.y - item.y) / 2;
    return 0.0f;
}

Engine::Vector2 USimpleListView::GetItemAnchorPos(int index) const
{
    const Engine::Vector2 size = ContentRectSize();
    // The distance from the top edge to the item's middle is subtracted from half the height, as y
    // grows upwards from the centre.
    if (Vertical())
        return {CrossOffset(size, itemSize), size.y / 2 - (padding.y + index * Stride() + itemSize.y / 2)};
    return {padding.x + index * Stride() + itemSize.x / 2 - size.x / 2, CrossOffset(size, itemSize)};
}

void USimpleListView::AdjustViewportSize(Engine::Vector2 contentSize)
{
    // A short list in the middle: the view shrinks to the content and is centred.
    if (alignment != Alignment::Mid || !viewPort)
        return;
    const float view = Vertical() ? scrollRectSize.y : scrollRectSize.x;
    const float length = Vertical() ? contentSize.y : contentSize.x;
    if (length >= view)
        return;
    // With both anchors on one point, the size delta set below is the viewport's actual size
    // rather than a difference from its parent's.
    viewPort->SetAnchorMin({0.5f, 0.5f});
    viewPort->SetAnchorMax({0.5f, 0.5f});
    viewPort->SetPivot({0.5f, 0.5f});
    viewPort->SetAnchoredPosition({0, 0});
    viewPort->SetSizeDelta(Vertical() ? Engine::Vector2{scrollRectSize.x, length}
                                      : Engine::Vector2{length, scrollRectSize.y});
}

void USimpleListView::HideNonUsableItems()
{
    const int shown = GetCurrentShowItemNum();
    // If more items are shown than lstItems holds, the loop does not run. Entries before the shown
    // count are left as they are.
    for (int i = shown; i < static_cast<int>(lstItems.size()); ++i)
        if (Engine::GameObject* item = lstItems[i].Get())
            item->SetActive(false);
}

} // namespace Lumo
