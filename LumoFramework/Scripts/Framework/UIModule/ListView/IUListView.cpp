/*
 * SetDataCount initialises the view, sizes the content and binds the first cells; after that,
 * scroll events call RefreshListView whenever the first visible index changes. That method
 * compares the new index range with the previous one, frees the cells that fell out and binds only
 * the indices that came in. Derived layouts supply the start index, item count, sizes and
 * positions, while this class owns the cells and their pool. Jumps and moves turn an index into a
 * normalised scroll position, set at once or through a single tween.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ListView/IUListView.h"

#include "Engine/Core/Debug.h"
#include "Engine/UI/RectTransformUtility.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPool.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

void IUListView::Init()
{
    // The flag is set only at the end, so a call that found no content can be repeated later,
    // while a successful one never subscribes to the scroll event twice.
    if (initialized)
        return;
    if (!m_ScrollRect)
        m_ScrollRect = GetComponent<Engine::ScrollRect>();
    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll || !scroll->content())
    {
        Engine::Debug::LogError("[IUListView] no scroll view with a content");
        return;
    }
    m_CellHandlerList.clear();
    scroll->onValueChanged() += Engine::Action<Engine::Vector2>::Bind(this, &IUListView::OnScrollValueChanged);
    scroll->SetVertical(layout == Layout::Vertical);
    scroll->SetHorizontal(layout == Layout::Horizontal);
    content = scroll->content();
    viewPort = scroll->viewport() ? scroll->viewport() : dynamic_cast<Engine::RectTransform*>(scroll->transform());
    // With the pivot and anchors at the top left, the anchored position is zero at the list's
    // start, which ContentOffset relies on.
    content->SetPivot({0, 1});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetAnchoredPosition({0, 0});
    Engine::Vector3 local = content->localPosition();
    content->SetLocalPosition({local.x, local.y, 0});
    content->SetLocalScale({1, 1, 1});
    const Engine::Rect view = dynamic_cast<Engine::RectTransform*>(scroll->transform())->rect();
    scrollRectSize = {view.width, view.height};
    initialized = true;
}

void IUListView::OnDestroy()
{
    if (Engine::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->onValueChanged() -= Engine::Action<Engine::Vector2>::Bind(this, &IUListView::OnScrollValueChanged);
    if (m_CellPool)
        m_CellPool->RemoveAllObject(true, false);
    m_CellPool.reset();
}

void IUListView::SetDataCount(int count)
{
    Init();
    if (!initialized)
        return;
    m_CellPrecent = 1.0f / static_cast<float>(count - 1);
    for (CellHandler& cell : m_CellHandlerList)
        cell.m_DataIndex = -1;
    // An inverted range contains no index, so the refresh below treats every visible item as new
    // and binds it again, even where the old list showed the same index.
    m_PreDataIndexMin = INT_MAX;
    m_PreDataIndexMax = INT_MIN;
    lastStartInex = -1;
    // Must be set before the content size is asked for, since layouts can read the count through
    // GetDataCount. A negative count becomes an empty list.
    lstCount = std::max(0, count);
    const Engine::Vector2 size = GetContentSize();
    AdjustViewportSize(size);
    content->SetSizeDelta(size);
    RefreshListView();
    HideNonUsableItems();
}

void IUListView::ForceUpdateList(Engine::Vector2 size)
{
    if (!initialized)
        return;
    // Replaces the view size measured by Init, then recomputes the content and the visible range
    // from it.
    scrollRectSize = size;
    const Engine::Vector2 contentSize = GetContentSize();
    AdjustViewportSize(contentSize);
    content->SetSizeDelta(contentSize);
    RefreshListView();
}

CellHandler& IUListView::TakeFreeCell()
{
    // Free cells are reused before the pool is asked for another. The returned reference points
    // into the vector and is valid only until a later call makes the vector grow.
    for (CellHandler& cell : m_CellHandlerList)
        if (cell.m_DataIndex < 0)
            return cell;
    if (!m_CellPool)
        m_CellPool = GameObjectPoolMgr::S()->CreatePool("UListView", itemPrefab.Get(), -1, 0, UIPoolStrategy::S());
    Engine::GameObject* object = m_CellPool->Allocate();
    if (object)
        object->transform()->SetParent(content.Get(), false);
    // If the pool yields nothing, a blank object under the content stands in, so the caller still
    // gets a cell.
    return m_CellHandlerList.emplace_back(object ? object : Engine::GameObject::Create("Cell", content.Get(), true));
}

void IUListView::RefreshListView(bool force)
{
    if (!initialized)
        return;
    const int start = std::max(0, GetStartIndex());
    const int shown = std::max(0, std::min(GetMaxShowItemNum(), lstCount - start));
    const int end = start + shown;
    // Freed before any cell is taken, so that cells leaving the view serve the items entering it.
    // Going from items 0 to 5 to items 2 to 7 frees the cells of 0 and 1, skips 2 to 5, and gives
    // the two cells to 6 and 7.
    for (CellHandler& cell : m_CellHandlerList)
        if (cell.m_DataIndex < start || cell.m_DataIndex >= end)
            cell.m_DataIndex = -1;
    for (int index = start; index < end && index < lstCount; ++index)
    {
        const bool wasShown = index >= m_PreDataIndexMin && index <= m_PreDataIndexMax;
        if (wasShown && !force)
            continue;
        CellHandler* cell = nullptr;
        // Only a forced refresh gets here with an item that was already shown. It keeps its own
        // cell and is positioned and rendered again.
        if (wasShown)
            for (CellHandler& c : m_CellHandlerList)
                if (c.m_DataIndex == index)
                    cell = &c;
        if (!cell)
            cell = &TakeFreeCell();
        cell->m_DataIndex = index;
        cell->UpdatePosition(GetItemAnchorPos(index));
        if (m_CellRenderAction)
            m_CellRenderAction(cell->m_Root.Get(), index);
    }
    m_PreDataIndexMin = start;
    m_PreDataIndexMax = end - 1;
    // Done after the binding loop, so a cell freed and reused in the same pass is not switched off
    // and on. The render action can therefore run on a cell that is still inactive.
    for (CellHandler& cell : m_CellHandlerList)
        cell.UpdateActivityState();
    // With 100 items and 6 shown the divisor is 96, so a start index of 47 reports 48 / 96 = 0.5.
    // The lower bound of 1 prevents a division by zero on short lists.
    const float denominator = static_cast<float>(std::max(1, GetDataCount() - GetMaxShowItemNum() + 2));
    OnProgress(std::clamp(static_cast<float>(start + 1) / denominator, 0.0f, 1.0f));
}

void IUListView::OnScrollValueChanged(Engine::Vector2 /*position*/)
{
    const int start = GetStartIndex();
    // Scrolling within the same first item needs no new binding. A negative start index is
    // ignored, which keeps the current cells.
    if (start >= 0 && start != lastStartInex)
    {
        RefreshListView();
        lastStartInex = start;
    }
}

float IUListView::ContentOffset() const
{
    const Engine::Vector2 p = content ? content->anchoredPosition() : Engine::Vector2{};
    // Scrolling forward moves the content up or to the left, so x has to be negated: a horizontal
    // content at x -250 has an offset of 250.
    return layout == Layout::Vertical ? p.y : -p.x;
}

float IUListView::AxisNormalizedPosition() const
{
    const Engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll)
        return 0.0f;
    return layout == Layout::Vertical ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
}

float IUListView::GetScrollViewNormalizedPositionOnlyOne(Engine::ScrollRect* scrollRect, int currentChildIndex,
                                                         Engine::Vector2 spacing, bool inverse)
{
    const float fallback = inverse ? 1.0f : 0.0f;
    Engine::RectTransform* contentRect = scrollRect ? scrollRect->content() : nullptr;
    Engine::RectTransform* view = scrollRect ? scrollRect->viewport() : nullptr;
    if (!contentRect || !view)
    {
        Engine::Debug::LogError("ScrollView的Content或Viewport为空");
        return fallback;
    }
    auto* first =
        contentRect->childCount() > 0 ? dynamic_cast<Engine::RectTransform*>(contentRect->GetChild(0)) : nullptr;
    if (!first)
    {
        Engine::Debug::LogError("Content下面没有物体或不是RectTransform");
        return fallback;
    }
    if (scrollRect->vertical() && scrollRect->horizontal())
    {
        Engine::Debug::LogError("vertical和horizontal只能勾选一个");
        return fallback;
    }
    const bool vertical = scrollRect->vertical();
    // The first child's size stands for all items, so the result is exact only when they are
    // equally large.
    const float s = vertical ? first->rect().height : first->rect().width;
    const float v = vertical ? view->rect().height : view->rect().width;
    const float c = vertical ? contentRect->rect().height : contentRect->rect().width;
    const float range = c - v;
    // Item size 90, spacing 10, view 290 and content 1090 leave a range of 800. Item 4 has its
    // centre at 4 * 100 + 45 = 445; less half the view, that is 300, giving 300 / 800 = 0.375.
    // Content no larger than the view gives 0.
    float value = range > 0.0f ? (currentChildIndex * (s + spacing.x) + s / 2 - v / 2) / range : 0.0f;
    value = std::clamp(value, 0.0f, 1.0f);
    // A vertical scroll position is 1 at the top and 0 at the bottom, so the 0.375 above becomes
    // 0.625.
    if (vertical)
        value = 1.0f - value;
    return inverse ? 1.0f - value : value;
}

void IUListView::Jump2Index(int index)
{
    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll)
        return;
    const float position = GetScrollViewNormalizedPositionOnlyOne(scroll, index, AxisSpacing());
    if (layout == Layout::Vertical)
        scroll->SetVerticalNormalizedPosition(position);
    else
        scroll->SetHorizontalNormalizedPosition(position);
    // Rebinds the cells at once instead of depending on the scroll event.
    RefreshListView();
}

void IUListView::MoveByIndex(int index)
{
    Move2Target(
        GetScrollViewNormalizedPositionOnlyOne(m_ScrollRect.Get(), std::clamp(index, 0, lstCount), AxisSpacing()));
}

void IUListView::Move2Target(float percent)
{
    Engine::ScrollRect* scroll = m_ScrollRect.Get();
    if (!scroll)
        return;
    percent = std::clamp(percent, 0.0f, 1.0f);
    // The running tween is ended first; otherwise two tweens would pull the same scroll position
    // towards different targets.
    m_AdjustTween.Kill();
    m_AdjustTween = layout == Layout::Vertical ? DoTweenHelper::DoScrollVertical(scroll, percent, moveTime)
                                               : DoTweenHelper::DoScrollHorizontal(scroll, percent, moveTime);
}

void IUListView::OnBeginDrag(Engine::PointerEventData& /*eventData*/)
{
    m_AdjustTween.Kill();
    m_AdjustTween = {};
}

void IUListView::OnEndDrag(Engine::PointerEventData& /*eventData*/)
{
    if (!m_IsAutoAdjustPosition)
        return;
    // Leftover drag inertia is stopped before the tween starts, as both would move the content.
    if (Engine::ScrollRect* scroll = m_ScrollRect.Get())
        scroll->StopMovement();
    // While dragged past an end the position can lie outside 0 to 1, and Move2Target clamps it:
    // 1.08 is pulled back to 1.
    Move2Target(AxisNormalizedPosition());
}

void IUListView::OnPointerClick(Engine::PointerEventData& eventData)
{
    if (!content)
        return;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(content.Get(), eventData.position(),
                                                                          eventData.pressEventCamera(), local))
        return;
    // Item positions are relative to the content's centre; the local point is relative to its pivot (top-left).
    const Engine::Rect r = content->rect();
    // For a content of 400 by 1000 the centre is at (200, -500). A click at (200, -50) becomes (0,
    // 450), which hits an item 100 high centred at y 450.
    const Engine::Vector2 fromCentre{local.x - (r.x + r.width / 2), local.y - (r.y + r.height / 2)};
    for (const CellHandler& cell : m_CellHandlerList)
    {
        if (cell.m_DataIndex < 0)
            continue;
        const Engine::Vector2 centre = GetItemAnchorPos(cell.m_DataIndex);
        const Engine::Vector2 size = GetItemSize(cell.m_DataIndex);
        // Edges count as inside and the first match wins. A click in the spacing between items
        // reaches no cell and reports nothing.
        if (std::abs(fromCentre.x - centre.x) <= size.x / 2 && std::abs(fromCentre.y - centre.y) <= size.y / 2)
        {
            OnClick(cell.m_DataIndex);
            return;
        }
    }
}

void IUListView::OnClick(int index)
{
    if (m_ClickAction)
        m_ClickAction(index);
}

void IUListView::OnProgress(float progress)
{
    if (m_ProgressAction)
        m_ProgressAction(progress);
}

Engine::RectTransform* IUListView::GetCellRootByIndex(int index) const
{
    const CellHandler* cell = GetItemHandler(index);
    return cell ? cell->m_Root.Get() : nullptr;
}

const CellHandler* IUListView::GetItemHandler(int index) const
{
    for (const CellHandler& cell : m_CellHandlerList)
        if (cell.m_DataIndex == index && index >= 0)
            return &cell;
    return nullptr;
}

int IUListView::GetCurrentShowItemNum() const
{
    // Near the end fewer items remain than fit: 10 items with room for 6 and a start index of 7
    // give 3.
    return std::min(GetMaxShowItemNum(), lstCount - std::max(0, GetStartIndex()));
}

int IUListView::liveCellCount() const
{
    // Counts bound cells only, whereas cellCount includes the free ones kept for reuse.
    return static_cast<int>(std::count_if(m_CellHandlerList.begin(), m_CellHandlerList.end(),
                                          [](const CellHandler& c) { return c.m_DataIndex >= 0; }));
}

} // namespace Lumo
