#pragma once
// A scroll view whose content holds only the items near the view: `totalCount` items in lines of CellsPerLine(),
// each taken from a pool when it comes within `threshold` of the view and returned when it leaves.
//   loop->cellUpdateDelegate = [](Engine::Transform* item, int index) { ... };
//   loop->totalCount = 10000;
//   loop->RefillCells();
//
// Decisions:
// - The content is sized for every item and items are placed at their own positions, so the scrolling, bounds
//   and elasticity are the base scroll view's, unchanged. The content's pivot is its leading corner (top-left;
//   bottom-left when a vertical list runs in reverse, top-right for a reversed horizontal one).
// - Items come from a pool group of the UI pool strategy, made on first use: the pool named by cellPrefabDelegate
//   for that index, or "abs" with m_PrefabGameObject as the template.
// - Present items always form the contiguous range [itemTypeStart, itemTypeEnd).
// - No scrollbars (the toolkit has none).
// Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/ScrollRect.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace Lumo
{

class GameObjectPoolGroup;

enum class LoopScrollRectDirection
{
    kVertical = 0,
    kHorizontal = 1,
};
ENGINE_ENUM(LoopScrollRectDirection, kVertical, kHorizontal)

class LoopScrollRect : public Engine::ScrollRect
{
    ENGINE_COMPONENT_DERIVED(LoopScrollRect, Engine::ScrollRect, m_PrefabGameObject, totalCount, threshold,
                             reverseDirection, rubberScale, direction)

public:
    struct CellPrefab
    {
        std::string poolName;
        Engine::Ref<Engine::GameObject> prefab;
    };

    // Back to the start with every item rebuilt, `startItem`'s line leading the view.
    void RefillCells(int startItem = 0);
    // The update delegate again for every present item.
    void RefreshCells();
    // Every present item back to its pool.
    void ClearCells();

    int itemTypeStart() const { return m_ItemTypeStart; }
    int itemTypeEnd() const { return m_ItemTypeEnd; }
    int presentCount() const { return static_cast<int>(m_Items.size()); }
    Engine::GameObject* GetItem(int index) const;

    Engine::Ref<Engine::GameObject> m_PrefabGameObject;
    std::function<CellPrefab(int index)> cellPrefabDelegate;
    std::function<void(Engine::Transform* item, int index)> cellUpdateDelegate;
    int totalCount = 0;
    float threshold = 100.0f;
    bool reverseDirection = false;
    float rubberScale = 1.0f;
    LoopScrollRectDirection direction = LoopScrollRectDirection::kVertical;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

    // One cell's size, the gap between cells and the cells in one line across the scrolling axis.
    virtual Engine::Vector2 CellSize() const;
    virtual Engine::Vector2 CellSpacing() const { return {}; }
    virtual int CellsPerLine() const { return 1; }
    // Run once before the first fill: a subclass reads its layout here.
    virtual void PrepareLayout() {}

    bool Vertical() const { return direction == LoopScrollRectDirection::kVertical; }

private:
    struct Item
    {
        Engine::Ref<Engine::GameObject> object;
        std::string poolName;
    };

    void SetUpContent();
    // The item range within `threshold` of the view.
    void WantedRange(int& start, int& end) const;
    void UpdateItems();
    Item TakeItem(int index);
    void ReturnItem(Item& item);
    void PlaceItem(Engine::GameObject* object, int index) const;
    float ScrollOffset() const;
    float LineStride() const;

    std::shared_ptr<GameObjectPoolGroup> m_PoolGroup;
    std::deque<Item> m_Items;
    int m_ItemTypeStart = 0;
    int m_ItemTypeEnd = 0;
    int m_LaidOutCount = -1;
    bool m_Prepared = false;
};

} // namespace Lumo
