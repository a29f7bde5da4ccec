#pragma once
// A recycling list over a scroll view: only the items in view have cells, and scrolling re-binds cells as their
// items leave the view. The layouts say how many items show, where each goes and which comes first in view.
//   list->SetCellRenderAction([](Engine::RectTransform* cell, int index) { ... });
//   list->SetDataCount(10000);
//
// Decisions:
// - New cells are taken from a framework pool of the cell template (with the UI pool strategy), made on first use;
//   free cells stay with the list, inactive, until a newly visible item takes them.
// - Positions are anchored positions relative to the content's centre (cells are centre-anchored).
// - A click is tested against the visible items in the content's own space.
// - With autoAdjustPosition a drag's end tweens the list to its clamped position (pulling it back in bounds); that
//   tween is the adjusting tween a new drag kills, as is any tween of Move2Target.
// Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/ScrollRect.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/CellHandler.h"
#include "LumoFramework/Scripts/Framework/UIModule/ListView/ListViewDefine.h"

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace Lumo
{

class GameObjectPool;

class IUListView : public Engine::MonoBehaviour,
                   public Engine::IPointerClickHandler,
                   public Engine::IBeginDragHandler,
                   public Engine::IEndDragHandler
{
    ENGINE_COMPONENT(IUListView, itemPrefab, layout, padding, spacing, moveTime, m_ScrollRect, m_IsAutoAdjustPosition)

public:
    using CellRenderAction = std::function<void(Engine::RectTransform* cell, int index)>;

    void OnDestroy() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    virtual void Init();
    void SetDataCount(int count);
    void ForceUpdateList(Engine::Vector2 size);
    void SetCellRenderAction(CellRenderAction action) { m_CellRenderAction = std::move(action); }
    void SetClickAction(std::function<void(int)> action) { m_ClickAction = std::move(action); }
    void SetProgressAction(std::function<void(float)> action) { m_ProgressAction = std::move(action); }

    // The normalised position that centres item `currentChildIndex`, with `spacing.x` between items; 0 (1 with
    // `inverse`) on a broken view.
    static float GetScrollViewNormalizedPositionOnlyOne(Engine::ScrollRect* scrollRect, int currentChildIndex,
                                                        Engine::Vector2 spacing, bool inverse = false);
    void Jump2Index(int index);
    void MoveByIndex(int index);
    void Move2Target(float percent);
    void MoveToTarget(float percent) { Move2Target(percent); }
    void Move2Next() { Move2Target(AxisNormalizedPosition() + m_CellPrecent); }
    void Move2Pre() { Move2Target(AxisNormalizedPosition() - m_CellPrecent); }

    Engine::RectTransform* GetCellRootByIndex(int index) const;
    const CellHandler* GetItemHandler(int index) const;
    int GetCurrentShowItemNum() const;
    int liveCellCount() const;
    int cellCount() const { return static_cast<int>(m_CellHandlerList.size()); }
    float cellPrecent() const { return m_CellPrecent; }
    bool autoAdjustPosition() const { return m_IsAutoAdjustPosition; }
    void SetAutoAdjustPosition(bool value) { m_IsAutoAdjustPosition = value; }
    bool isAdjusting() const { return m_AdjustTween.IsActive(); }
    Engine::ScrollRect* scrollRect() const { return m_ScrollRect.Get(); }

    Engine::Ref<Engine::GameObject> itemPrefab;
    Layout layout = Layout::Vertical;
    Engine::Vector4 padding; // left, top, right, bottom
    Engine::Vector2 spacing;
    float moveTime = 0.25f;
    Engine::Ref<Engine::ScrollRect> m_ScrollRect;
    bool m_IsAutoAdjustPosition = false;

protected:
    virtual void AdjustViewportSize(Engine::Vector2 contentSize) { (void)contentSize; }
    virtual void OnClick(int index);
    virtual void OnProgress(float progress);
    virtual int GetDataCount() const { return lstCount; }
    virtual int GetMaxShowItemNum() const = 0;
    virtual Engine::Vector2 GetContentSize() const = 0;
    virtual Engine::Vector2 GetItemAnchorPos(int index) const = 0;
    virtual int GetStartIndex() const = 0;
    virtual void HideNonUsableItems() = 0;
    virtual Engine::Vector2 GetItemSize(int index) const = 0;

    void RefreshListView(bool force = false);
    void ForceRefreshView() { RefreshListView(true); }
    // The content's offset along the list's axis: how far it has scrolled from its start.
    float ContentOffset() const;
    float AxisNormalizedPosition() const;
    // The list's own spacing as the x of a vector: the jumps space items along the list's axis, not along x.
    Engine::Vector2 AxisSpacing() const { return {layout == Layout::Vertical ? spacing.y : spacing.x, 0}; }

    bool initialized = false;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> viewPort;
    Engine::Vector2 scrollRectSize;
    int lastStartInex = -1;
    int lstCount = 0;

private:
    void OnScrollValueChanged(Engine::Vector2 position);
    CellHandler& TakeFreeCell();

    std::vector<CellHandler> m_CellHandlerList;
    int m_PreDataIndexMin = INT_MAX;
    int m_PreDataIndexMax = INT_MIN;
    Engine::Tween m_AdjustTween;
    float m_CellPrecent = 0.0f;
    std::function<void(int)> m_ClickAction;
    std::function<void(float)> m_ProgressAction;
    CellRenderAction m_CellRenderAction;
    std::shared_ptr<GameObjectPool> m_CellPool;
};

} // namespace Lumo
