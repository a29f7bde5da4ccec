/*
 * Lays out a list of unequal items from sizes and start offsets cached by MeasureItems.
 * GetContentSize refreshes that cache, so it has to run before the start index, item sizes or
 * positions are asked for; until then they fall back to defaults. An item size that changes later
 * goes unseen until the next measurement.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ListView/USimpleDiffSizeListView.h"

#include <algorithm>

namespace Lumo
{

void USimpleDiffSizeListView::Init()
{
    USimpleListView::Init();
    if (!itemView)
        if (const Engine::GameObject* prefab = itemPrefab.Get())
            itemView = prefab->GetComponent<IUListItemView>();
}

void USimpleDiffSizeListView::MeasureItems() const
{
    const IUListItemView* view = itemView.Get();
    m_Sizes.resize(static_cast<size_t>(lstCount));
    m_Starts.resize(static_cast<size_t>(lstCount));
    float at = Vertical() ? padding.y : padding.x;
    for (int i = 0; i < lstCount; ++i)
    {
        m_Sizes[i] = view ? view->GetItemSize(i) : itemSize;
        m_Starts[i] = at;
        at += Length(m_Sizes[i]) + AxisSpacingLength();
    }
    // The most items that can be in view at once: from each item, those starting before the view's far edge.
    const float viewLength = Vertical() ? scrollRectSize.y : scrollRectSize.x;
    // A sliding window whose two ends only move forward, so the scan is linear. Starts 0, 50, 150,
    // 250 with a view of 200 give windows of 3, 2, 2 and 1 items, so most is 3.
    int most = 0;
    for (int first = 0, last = 0; first < lstCount; ++first)
    {
        // Keeps the window from falling behind its first item when the view length is zero.
        last = std::max(last, first);
        while (last < lstCount && m_Starts[last] < m_Starts[first] + viewLength)
            ++last;
        most = std::max(most, last - first);
    }
    // One more than the widest window, because a view starting partway through an item can reach a
    // further one.
    m_MaxShown = lstCount > 0 ? most + 1 : 0;
}

Engine::Vector2 USimpleDiffSizeListView::GetContentSize() const
{
    MeasureItems();
    float length = Vertical() ? padding.y + padding.w : padding.x + padding.z;
    for (const Engine::Vector2& size : m_Sizes)
        length += Length(size);
    length += std::max(0, lstCount - 1) * AxisSpacingLength();
    return Vertical() ? Engine::Vector2{scrollRectSize.x, length} : Engine::Vector2{length, scrollRectSize.y};
}

int USimpleDiffSizeListView::GetStartIndex() const
{
    if (m_Starts.empty())
        return 0;
    // The first item whose extent (with its trailing spacing) reaches past the scrolled-off length.
    const float offset = ContentOffset();
    // The item before the first start beyond the offset is the one wanted: starts 0, 50, 150 and
    // offset 50 give 2 - 1 = 1. An offset before the first start gives -1, which becomes 0. The
    // search relies on starts being in ascending order.
    const auto after = std::upper_bound(m_Starts.begin(), m_Starts.end(), offset);
    const int index = static_cast<int>(after - m_Starts.begin()) - 1;
    return index < 0 || index >= lstCount ? 0 : index;
}

Engine::Vector2 USimpleDiffSizeListView::GetItemSize(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Sizes.size()) ? m_Sizes[index] : itemSize;
}

Engine::Vector2 USimpleDiffSizeListView::GetItemAnchorPos(int index) const
{
    const Engine::Vector2 size = ContentRectSize();
    const Engine::Vector2 item = GetItemSize(index);
    const float start = index >= 0 && index < static_cast<int>(m_Starts.size()) ? m_Starts[index] : 0.0f;
    if (Vertical())
        return {CrossOffset(size, item), size.y / 2 - (start + item.y / 2)};
    return {start + item.x / 2 - size.x / 2, CrossOffset(size, item)};
}

} // namespace Lumo
