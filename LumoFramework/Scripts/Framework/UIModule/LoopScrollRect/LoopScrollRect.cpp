/*
 * Fills a scroll view by matching a deque of present items to the index range near the view.
 * RefillCells and LateUpdate both size the content when needed and end in UpdateItems, which
 * compares the range from WantedRange with the present one, returns items that left it and takes
 * those that entered. ScrollOffset and the sign factors turn both axes and both directions into
 * one offset that grows towards later items, so the range logic needs no separate cases.
 */
#include "LumoFramework/Scripts/Framework/UIModule/LoopScrollRect/LoopScrollRect.h"

#include "Engine/UI/UICast.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolGroup.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

Engine::Vector2 LoopScrollRect::CellSize() const
{
    // The template for index 0 sets the size for the whole list, so cells of differing prefabs
    // share it. LineStride and PlaceItem come through here repeatedly, so cellPrefabDelegate is
    // called far more often than items are created and should be cheap and free of side effects.
    const Engine::GameObject* prefab = m_PrefabGameObject.Get();
    if (cellPrefabDelegate && totalCount > 0)
        prefab = cellPrefabDelegate(0).prefab.Get();
    const Engine::RectTransform* rect = prefab ? Engine::AsRectTransform(prefab->transform()) : nullptr;
    return rect ? rect->rect().size() : Engine::Vector2{};
}

float LoopScrollRect::LineStride() const
{
    return Vertical() ? CellSize().y + CellSpacing().y : CellSize().x + CellSpacing().x;
}

void LoopScrollRect::SetUpContent()
{
    Engine::RectTransform* area = content();
    if (!area)
        return;
    // Comes before the cell metrics are read, as a subclass may only know them after
    // PrepareLayout. With no content the method has already returned, so preparation is tried
    // again on a later call.
    if (!m_Prepared)
    {
        PrepareLayout();
        m_Prepared = true;
    }
    SetVertical(Vertical());
    SetHorizontal(!Vertical());
    // Anchors and pivot share the leading corner, so an anchored position of zero means the start
    // of the list and the size delta is the content's real size.
    const Engine::Vector2 corner = Vertical() ? Engine::Vector2{0, reverseDirection ? 0.0f : 1.0f}
                                              : Engine::Vector2{reverseDirection ? 1.0f : 0.0f, 1};
    area->SetAnchorMin(corner);
    area->SetAnchorMax(corner);
    area->SetPivot(corner);
    const int perLine = std::max(1, CellsPerLine());
    const int lines = (std::max(0, totalCount) + perLine - 1) / perLine;
    const Engine::Vector2 cell = CellSize();
    const Engine::Vector2 gap = CellSpacing();
    // The last line has no gap after it: 10 items at 3 per line make 4 lines, and with stride 110
    // and gap 10 the length is 4 * 110 - 10 = 430.
    const float along = lines > 0 ? lines * LineStride() - (Vertical() ? gap.y : gap.x) : 0.0f;
    const float across = perLine * (Vertical() ? cell.x + gap.x : cell.y + gap.y) - (Vertical() ? gap.x : gap.y);
    area->SetSizeDelta(Vertical() ? Engine::Vector2{across, along} : Engine::Vector2{along, across});
    m_LaidOutCount = totalCount;
}

void LoopScrollRect::RefillCells(int startItem)
{
    ClearCells();
    SetUpContent();
    Engine::RectTransform* area = content();
    if (!area)
        return;
    // Velocity left from an earlier scroll would carry the view away from the position set below.
    StopMovement();
    const int perLine = std::max(1, CellsPerLine());
    const float lead = std::max(0, std::min(startItem, totalCount - 1)) / perLine * LineStride();
    const float sign = reverseDirection ? -1.0f : 1.0f;
    area->SetAnchoredPosition(Vertical() ? Engine::Vector2{0, sign * lead} : Engine::Vector2{-sign * lead, 0});
    UpdateItems();
}

void LoopScrollRect::RefreshCells()
{
    // The deque is in index order, so position i holds item m_ItemTypeStart + i. Count, range and
    // placement stay as they are.
    for (size_t i = 0; i < m_Items.size(); ++i)
        if (Engine::GameObject* object = m_Items[i].object.Get(); object && cellUpdateDelegate)
            cellUpdateDelegate(object->transform(), m_ItemTypeStart + static_cast<int>(i));
}

void LoopScrollRect::ClearCells()
{
    for (Item& item : m_Items)
        ReturnItem(item);
    m_Items.clear();
    // Both bounds are reset together so that their difference still equals the number of stored
    // items.
    m_ItemTypeStart = m_ItemTypeEnd = 0;
}

Engine::GameObject* LoopScrollRect::GetItem(int index) const
{
    if (index < m_ItemTypeStart || index >= m_ItemTypeEnd)
        return nullptr;
    // The result can still be null when the pool gave no object for this index.
    return m_Items[static_cast<size_t>(index - m_ItemTypeStart)].object.Get();
}

void LoopScrollRect::LateUpdate()
{
    // The base class moves the content first, so the range below is worked out from this frame's
    // position.
    ScrollRect::LateUpdate();
    // totalCount is a public field that can change without a call, so it is compared here each
    // frame.
    if (m_LaidOutCount != totalCount)
        SetUpContent();
    UpdateItems();
}

void LoopScrollRect::OnDestroy()
{
    // Items go back while the pool group still exists, because ReturnItem needs it.
    ClearCells();
    if (m_PoolGroup)
        m_PoolGroup->RemoveAllPool(false);
    m_PoolGroup.reset();
}

float LoopScrollRect::ScrollOffset() const
{
    const Engine::RectTransform* area = content();
    const Engine::Vector2 p = area ? area->anchoredPosition() : Engine::Vector2{};
    const float sign = reverseDirection ? -1.0f : 1.0f;
    // Undoes the signs used in RefillCells: a forward horizontal list moved to x = -250 has an
    // offset of 250.
    return Vertical() ? sign * p.y : -sign * p.x;
}

void LoopScrollRect::WantedRange(int& start, int& end) const
{
    start = end = 0;
    const float stride = LineStride();
    const Engine::RectTransform* view = viewRect();
    if (stride <= 0.0f || !view || totalCount <= 0)
        return;
    const float viewLength = Vertical() ? view->rect().height : view->rect().width;
    const float offset = ScrollOffset();
    const int perLine = std::max(1, CellsPerLine());
    const int lines = (totalCount + perLine - 1) / perLine;
    // With 20 items at 3 per line, stride 100, view 300, threshold 100 and offset 250, the lines
    // run from floor(1.5) = 1 to ceil(6.5) = 7, which gives items 3 up to but not including
    // min(20, 21) = 20.
    const int first = std::clamp(static_cast<int>(std::floor((offset - threshold) / stride)), 0, lines);
    const int last = std::clamp(static_cast<int>(std::ceil((offset + viewLength + threshold) / stride)), 0, lines);
    start = first * perLine;
    end = std::min(totalCount, last * perLine);
    // Scrolled far past the end, start can exceed the count, such as 7 * 3 = 21 for 20 items; the
    // range then becomes empty instead of negative.
    if (end < start)
        end = start;
}

void LoopScrollRect::UpdateItems()
{
    if (!content())
        return;
    int start = 0;
    int end = 0;
    WantedRange(start, end);
    // With no overlap, as after a long jump, the range restarts at the new start, so the loops
    // below do not create the items in between.
    if (end <= m_ItemTypeStart || start >= m_ItemTypeEnd)
    {
        ClearCells();
        m_ItemTypeStart = m_ItemTypeEnd = start;
    }
    // Items are returned before new ones are taken, so the pool can hand the same objects out
    // again. Going from 3..10 to 5..12, ends excluded, returns 3 and 4, then takes 10 and 11.
    while (m_ItemTypeStart < start && !m_Items.empty())
    {
        ReturnItem(m_Items.front());
        m_Items.pop_front();
        ++m_ItemTypeStart;
    }
    while (m_ItemTypeEnd > end && !m_Items.empty())
    {
        ReturnItem(m_Items.back());
        m_Items.pop_back();
        --m_ItemTypeEnd;
    }
    while (m_ItemTypeStart > start)
        m_Items.push_front(TakeItem(--m_ItemTypeStart));
    while (m_ItemTypeEnd < end)
        m_Items.push_back(TakeItem(m_ItemTypeEnd++));
}

LoopScrollRect::Item LoopScrollRect::TakeItem(int index)
{
    CellPrefab source = cellPrefabDelegate ? cellPrefabDelegate(index) : CellPrefab{"abs", m_PrefabGameObject};
    if (!m_PoolGroup)
        m_PoolGroup = GameObjectPoolMgr::S()->CreatePoolGroup(UIPoolStrategy::S());
    // A pool is added once per name, so the first prefab given under a name remains its template;
    // different prefabs need different names.
    if (!m_PoolGroup->HasPool(source.poolName))
        m_PoolGroup->AddPool(source.poolName, source.prefab.Get(), -1, 0);
    Engine::GameObject* object = m_PoolGroup->Allocate(source.poolName);
    if (object)
    {
        object->transform()->SetParent(content(), false);
        object->SetActive(true);
        // Placed before the update delegate runs, so the delegate can adjust the finished layout
        // without being overwritten.
        PlaceItem(object, index);
        if (cellUpdateDelegate)
            cellUpdateDelegate(object->transform(), index);
    }
    // Stored even when the object is null, which keeps deque positions in step with item indices.
    return {object, source.poolName};
}

void LoopScrollRect::ReturnItem(Item& item)
{
    if (Engine::GameObject* object = item.object.Get(); object && m_PoolGroup)
        m_PoolGroup->Recycle(item.poolName, object);
    item.object = nullptr;
}

void LoopScrollRect::PlaceItem(Engine::GameObject* object, int index) const
{
    auto* rect = Engine::AsRectTransform(object->transform());
    const Engine::RectTransform* area = content();
    if (!rect || !area)
        return;
    const int perLine = std::max(1, CellsPerLine());
    const Engine::Vector2 cell = CellSize();
    const Engine::Vector2 gap = CellSpacing();
    const int line = index / perLine;
    const int place = index % perLine;
    const float along = line * LineStride() + (Vertical() ? cell.y : cell.x) / 2;
    const float across = place * (Vertical() ? cell.x + gap.x : cell.y + gap.y) + (Vertical() ? cell.x : cell.y) / 2;
    // From the content's leading corner: down (up when reversed) for a vertical list, right (left) otherwise.
    const float sign = reverseDirection ? -1.0f : 1.0f;
    // Relies on SetUpContent having moved the content's pivot to the leading corner.
    const Engine::Vector2 corner = area->pivot();
    rect->SetAnchorMin(corner);
    rect->SetAnchorMax(corner);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(cell);
    rect->SetAnchoredPosition(Vertical() ? Engine::Vector2{across, -sign * along}
                                         : Engine::Vector2{sign * along, -across});
    rect->SetLocalScale({1, 1, 1});
}

} // namespace Lumo
