#pragma once
// Turns the tiles' pointer events into selections, matches and locked presses. A pair is made by tapping one tile
// and then the other, by holding one and pressing the other with a second finger, or by dragging one onto the
// other; a press on a locked tile, or a drop onto one, is reported as a combo break. Input is taken only while the
// screen is Gaming and no shuffle runs.
//
// Decisions:
// - Every locked press samples the millisecond clock once and passes that time on with the event, so the board's
//   penalty and the effects' deduction test agree.
// - A dragged tile whose release is refused (play stopped or a shuffle started meanwhile) still flies back and
//   returns under its layer; a tile counts as dragged from its first drag step until it is back or matched, and
//   the board refuses shuffles and hints meanwhile (IsDragging).
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Canvas.h"
#include "GameScripts/UIModule/Components/Game/GameBoardHost.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace MainGame
{

// Owned through a shared pointer: a tile's flight back outlives the call that started it and checks the handler
// is still there when it lands.
class GameBoardTouchHandle : public std::enable_shared_from_this<GameBoardTouchHandle>
{
public:
    using ItemList = std::vector<Engine::Ref<MahjongItem>>;
    using ItemMap = Lumo::IntMap<ItemList>;
    using LayerMap = Lumo::IntMap<Engine::Ref<Engine::Transform>>;

    // (the locked tile, the millisecond time of the press)
    Engine::Event<MahjongItem*, std::int64_t> OnCleanCombo;
    Engine::Event<> OnNeedUpdateLayer;
    Engine::Event<MahjongItem*, MahjongItem*> OnMergeMahjong;

    // canTouch: the board's shuffle test (IsCanShuffle), read at every entry.
    GameBoardTouchHandle(GameBoardHost* panel, Engine::Transform* anim, Engine::Canvas* canvas,
                         std::function<bool()> canTouch);

    void Init(const ItemMap* items, const LayerMap* layers);
    void AddTouchCallbacks(MahjongItem* item);
    void RemoveTouchCallbacks(MahjongItem* item);
    void Reset();
    void UpdateTouch() { UpdateGameGuide(false); }
    // The tutorial's guide pair after play begins and after each selection, match and drag (GameBoardTouchGuide.cpp).
    void UpdateGameGuide(bool merge);
    // True when no guide pair restricts taps, or the tile is one of it.
    bool CheckGuideCanTouch(MahjongItem* item) const;

    MahjongItem* SelectedItem() const { return _mahjong.Get(); }
    MahjongItem* PressedItem() const { return _touchMahjong.Get(); }
    bool IsDragging() const;

private:
    bool CanTouch() const;
    void OnTouchMahjongStart(MahjongItem* item);
    void OnTouchMahjongStartMove(MahjongItem* item);
    void OnTouchMahjongEnd(MahjongItem* item, bool moved);
    void StartFlyBack(MahjongItem* item);
    static Engine::Task<> FlyBack(std::weak_ptr<GameBoardTouchHandle> handle, Engine::Ref<MahjongItem> item);
    void Land(MahjongItem* item);
    void HandlerTouchMahjong(MahjongItem* item);
    void PlaySelectMahjongAnim(MahjongItem* item, bool change);
    void PlayCancelSelectAnim(MahjongItem* item) { item->RemoveSelectState(); }
    MahjongItem* GetMahjongItem(MahjongItem* item) const;
    void HandleNewGuide(bool merge);
    void UpdateNewGuideItems();
    // The tile of layer z with row x and column y, or none.
    MahjongItem* GetGuideMahjongItem(int x, int y, int z) const;
    void CleanCombo(MahjongItem* item);

    Engine::Ref<GameBoardHost> _panel;
    Engine::Ref<Engine::Transform> _anim;
    const ItemMap* _items = nullptr;
    const LayerMap* _layers = nullptr;
    Engine::Ref<MahjongItem> _touchMahjong;
    Engine::Ref<MahjongItem> _mahjong;
    Engine::Ref<Engine::Canvas> _canvas;
    int _index = 0;
    ItemList _guide;
    std::function<bool()> _canTouch;
    int _flying = 0;
};

} // namespace MainGame
