#pragma once
// The board of one level on the game screen: it takes the dealt layers from the level manager, sizes the half-tile
// grid to its area, makes one sorting layer object per layer, places every tile from the pool "MahjongPool", plays
// the tiles in layer by layer and tears the board down for the next level, a restart or the closing of the screen.
// It has no frame work of its own: everything runs from the screen's calls and the touch handler's events, as
// awaitable routines on the main thread. Layer k draws its shadows at 3k + 1, its tiles at 3k + 2 and its lock
// icons at 3k + 3. Every pass over the board goes through the maps in insertion order and each list in order.
//
// The implementation is split by concern: GameBoard.cpp (creation and teardown), GameBoardLayout.cpp (grid
// bounds, drawing order, neighbours and lock flags), GameBoardSave.cpp (the saved board and its resume),
// GameBoardHelp.cpp (hint, shuffle, revive and the two-tile fix), GameBoardMatch.cpp (matching, score,
// combo and the end of a level).
//
// Decisions:
// - With no dealt layers (no level loaded) the board logs one line and stays empty; the screen never gets Gaming.
// - Tiles still on the board when the board component is destroyed lose their touch callbacks, so a pooled tile
//   never calls into a dead touch handler.
// - A locked press arrives with the millisecond time the touch handler sampled; the penalty and the effect's
//   deduction test both read that one sample.
// - The level-end check does nothing while a shuffle runs, and a board ends at most once until the next build or
//   revive.
// Main thread only.
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Canvas.h"
#include "GameScripts/Model/BoardCache.h"
#include "GameScripts/Model/BoardSize.h"
#include "GameScripts/Model/LevelInfo.h"
#include "GameScripts/UIModule/Components/Game/Anim/GameBoardAnim.h"
#include "GameScripts/UIModule/Components/Game/GameBoardHost.h"
#include "GameScripts/UIModule/Components/Game/GameBoardTouchHandle.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace MainGame
{

class GameBoard : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameBoard, content, anim, boardAnim, shuffle, animCanvas)

public:
    using ItemList = std::vector<Engine::Ref<MahjongItem>>;
    using ItemMap = Lumo::IntMap<ItemList>;
    using LayerMap = Lumo::IntMap<Engine::Ref<Engine::Transform>>;

    static constexpr float StartDelay = 0.15f;
    static constexpr float LayerDelay = 0.05f;
    static constexpr float ReadyDelay = 0.25f;

    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::Transform> anim;
    Engine::Ref<GameBoardAnim> boardAnim;
    Engine::Ref<Engine::ParticleSystem> shuffle;
    Engine::Ref<Engine::Canvas> animCanvas;

    // The screen's operations.
    void Init(GameBoardHost* panel);
    void CreateGame(bool guide);
    void ReCreateGame();
    Engine::Task<> DoCloseGame();
    int GetMahjongCount() const;
    int GetLayerOrder(int layer) const;
    void ShowLevel4And8Guide(int layer);
    void HideLevel4And8Guide(int layer);
    // False while a shuffle runs: the screen ignores its hint, shuffle and back buttons then, and tile input waits.
    bool IsCanShuffle() const { return !_shuffle; }
    void PlayPerfectComboAnim();

    // Hint, shuffle, revive and the two-tile fix.
    // A hint is on display.
    bool IsCanHint() const { return _hint.size() == 2; }
    // Whether a hint or a shuffle may start now: no shuffle or two-tile fix runs and no match is still in flight
    // (its effect running) and no tile is being dragged. The screen asks before it takes a prop from the player's
    // stock.
    bool IsCanUseProp() const
    {
        return !_shuffle && _mergeInFlight == 0 && !(_touchHandle && _touchHandle->IsDragging());
    }
    // Whether a hint would show a pair; when the board has none, says so with a toast. The screen asks before it
    // takes a hint from the player's stock, so a hint that could show nothing costs nothing.
    bool CheckCanHint();
    void Hint();
    void Shuffle();
    void ReviveGame();
    // The board's rescue when exactly two tiles are left and one covers the other.
    Engine::Task<> DoFixNotMergeShuffle();

    int Score() const { return _score; }
    int MergeCount() const { return _mergeCount; }
    int StepCount() const { return _step; }
    int Combo() const { return _combo; }
    bool IsPerfectAnim() const { return _perfect; }
    // A created board's tiles by layer key and by match id, its layer objects and its geometry.
    const ItemMap& Items() const { return _items; }
    const ItemMap& ColorItems() const { return _colorItems; }
    const LayerMap& Layers() const { return _layers; }
    const std::optional<GameScripts::Model::BoardSize>& Size() const { return _size; }
    const std::vector<ItemList>& CanMergeGroups() const { return _canMergeGroups; }
    GameBoardTouchHandle* TouchHandle() const { return _touchHandle.get(); }

protected:
    void OnDestroy() override;

private:
    // Creation and teardown.
    Engine::Task<> CreateGameAsync(bool guide);
    // A new deal: the level manager's new attempt, its start event and the tiles.
    Engine::Task<> CreateNewGame();
    void InitTouchHandle();
    Engine::Task<> Reset(bool resetScore);
    Engine::Task<> CleanMahjong(bool delay);
    bool InitLevelInfo();
    Engine::Task<> CreateBoard();
    Engine::Transform* CreateLayerTransform(int layer, int order);
    MahjongItem* CreateMahjong(Engine::Transform* tf, int id, int row, int col, int layer, int order, float layerIndex,
                               bool back);
    void AddToLayers(MahjongItem* card, int layer);
    void DetachTouchCallbacks();

    // Layout and the free rule.
    GameScripts::Model::BoardSize InitBoardSize() const;
    void UpdateLayersIndex();
    void OnNeedUpdateLayer();
    void InitNearbyItems(MahjongItem& card);
    void InitMahjongState();
    void UpdateMahjongState();

    // The saved board and its resume.
    bool HasLevelCache() const;
    Engine::Task<> RecoverGame();
    void InitBoardCache();
    void CacheMergedItem(const MahjongItem& item);
    void CacheGameFinished();

    // Matching: every free pair and the matches count, shown on the host.
    void UpdateCanMergeCount();

    // Hint, shuffle, revive.
    void DoHint();
    void HandlerHintState(const MahjongItem* item1, const MahjongItem* item2);
    Engine::Task<> DoShuffle();
    void PlayShuffleStartAnim();
    Engine::Task<> PlayShuffleBackAnim();
    Engine::Task<> ReviveGameAsync();
    void DoRevive();

    // Matching, score, combo and the end of a level.
    void OnMergeMahjong(MahjongItem* item1, MahjongItem* item2);
    void OnCleanCombo(MahjongItem* item, std::int64_t now);
    Engine::Task<> MergeMahjongAsync(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2);
    void MarkMerged(MahjongItem& item1, MahjongItem& item2);
    Engine::Task<> PlayMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2);
    // Awaits a match's effect while it counts in `_mergeInFlight`.
    Engine::Task<> CountedInFlight(Engine::Task<> effect);
    Engine::Task<> PlayMergeEffect(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, int points,
                                   int combo, bool perfect, std::function<void()> comboCallback);
    Engine::Task<> PlayComboMergeAnim(Engine::Ref<MahjongItem> item1, Engine::Ref<MahjongItem> item2, bool perfect);
    Engine::Task<> PlayPerfectComboAsync();
    int UpdateCombo();
    void CleanCombo();
    void CheckPerfectCombo();
    void CheckGameFinished(bool combo);
    Engine::Task<> ShowGameFinished(bool combo, float delay, float delay2);
    Engine::Task<> ShowGameFailed();

    GameScripts::Model::LevelLayers _configs;
    ItemMap _items;
    ItemMap _colorItems;
    LayerMap _layers;
    std::vector<ItemList> _canMergeGroups;
    std::vector<ItemList> _comboMahjong;
    int _mergeCount = 0;
    int _step = 0;
    std::optional<GameScripts::Model::BoardSize> _size;
    GameScripts::Model::BoardCache _cache;
    float _delayTime = StartDelay;
    bool _anim = false;
    int _top = 0;
    int _score = 0;
    int _combo = 0;
    bool _perfect = false;
    bool _shuffle = false;
    int _backCount = 0;
    ItemList _hint;
    // Matches whose effect still runs; the match routine counts itself in and out.
    int _mergeInFlight = 0;
    Engine::Ref<GameBoardHost> _panel;
    std::shared_ptr<GameBoardTouchHandle> _touchHandle;
    // A win or fail sequence has begun; later end reports are ignored until the next board.
    bool _ended = false;
};

} // namespace MainGame
