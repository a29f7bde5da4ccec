/*
 * Builds a board and takes it down again. CreateGameAsync drives the build: Reset clears the old
 * board, InitLevelInfo loads the slots and the geometry, and then a saved board is resumed or a
 * new one dealt, before the touch handler is attached and the screen is told that play may begin.
 * Tiles are held in two maps, by layer and by match id, which have to stay in step. The routines
 * suspend between layers, so other calls can run while a board is half built or half cleared.
 */
#include "GameScripts/UIModule/Components/Game/GameBoard.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Manager/ConfigMgr.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/FixCanvas.h"

#include <fmt/format.h>

namespace MainGame
{

using GameScripts::Model::GameState;
using MainGame::Manager::LevelMgr;

void GameBoard::Init(GameBoardHost* panel)
{
    // Stored first, because InitTouchHandle passes the panel on to the handler.
    _panel = panel;
    InitTouchHandle();
}

void GameBoard::InitTouchHandle()
{
    // The handler gets a query instead of a value, so it reads the shuffle flag as it stands at
    // the time of each call.
    _touchHandle = std::make_shared<GameBoardTouchHandle>(_panel.Get(), anim.Get(), animCanvas.Get(),
                                                          [this] { return IsCanShuffle(); });
    _touchHandle->OnCleanCombo += Engine::Action<MahjongItem*, std::int64_t>::Bind(this, &GameBoard::OnCleanCombo);
    _touchHandle->OnNeedUpdateLayer += Engine::Action<>::Bind(this, &GameBoard::OnNeedUpdateLayer);
    _touchHandle->OnMergeMahjong += Engine::Action<MahjongItem*, MahjongItem*>::Bind(this, &GameBoard::OnMergeMahjong);
}

void GameBoard::OnDestroy()
{
    DetachTouchCallbacks();
}

void GameBoard::DetachTouchCallbacks()
{
    for (auto& [layer, tiles] : _items)
        for (const auto& tile : tiles)
            if (tile)
                tile->CleanEvents();
}

void GameBoard::CreateGame(bool guide)
{
    // Returns at the first suspension, before the board is complete; the caller learns that it is
    // ready through UpdateGameState.
    CreateGameAsync(guide).Forget();
}

void GameBoard::ReCreateGame()
{
    // The saved level is dropped first, because CreateGameAsync resumes a board when HasLevelCache
    // reports one. Passing false also sets the score back to 0.
    LevelMgr::S()->CleanLevelCache();
    CreateGame(false);
}

Engine::Task<> GameBoard::CreateGameAsync(bool guide)
{
    co_await Reset(!guide);
    if (!InitLevelInfo())
        co_return;
    if (HasLevelCache())
        co_await RecoverGame();
    else
        co_await CreateNewGame();
    // The handler receives the addresses of the maps, not copies, so later changes to the board
    // reach it without another Init.
    if (_touchHandle)
        _touchHandle->Init(&_items, &_layers);
    InitBoardCache();
    UpdateCanMergeCount();
    // CreateBoard has raised _delayTime by LayerDelay for each layer, so the wait covers the start
    // of the last layer's entrance. Four layers give 0.15 + 4 * 0.05 + 0.25 = 0.6 s.
    co_await Engine::Tasks::Delay(_delayTime + ReadyDelay);
    if (_panel)
        _panel->UpdateGameState(GameState::Gaming);
    if (_touchHandle)
        _touchHandle->UpdateGameGuide(false);
}

Engine::Task<> GameBoard::CreateNewGame()
{
    LevelMgr* levels = LevelMgr::S();
    levels->CreateGame();
    if (levels->IsGuideLevel())
    {
        static constexpr const char* kGuideShows[] = {"Guide_First_Show", "Guide_Second_Show", "Guide_Third_Show"};
        const int step = levels->GuideLevel();
        // The range check keeps the index inside the array of three names: step 1 reads entry 0
        // and step 3 reads entry 2.
        if (step >= 1 && step <= 3)
            EventHelper::LogEvent(kGuideShows[step - 1]);
    }
    else
    {
        EventHelper::LogEvent("Game_Level_Start", MakeEventArgs({{"seed", levels->GetSeedIndex()},
                                                                 {"block", levels->LevelInfo().count},
                                                                 {"retry", levels->LevelCache().seed},
                                                                 {"real", levels->LevelInfo().real}}));
    }
    co_await CreateBoard();
}

bool GameBoard::InitLevelInfo()
{
    LevelMgr* levels = LevelMgr::S();
    // Fetched before the layers, since GetLevelInfo takes this count as its input.
    _backCount = ConfigMgr::S()->GetTurnCount(levels->LevelInfo().real);
    _configs = levels->GetLevelInfo(_backCount);
    bool hasSlots = false;
    // A layer can be present with an empty slot list, so testing the map alone would not show that
    // there is nothing to deal.
    for (const auto& [layer, slots] : _configs)
        hasSlots = hasSlots || !slots.empty();
    if (!hasSlots || !content)
    {
        Lumo::Log::e(fmt::format("[GameBoard] level {} has no tiles to deal", levels->Level()));
        _size.reset();
        return false;
    }
    // Must be set before any tile is made: CreateMahjong dereferences _size without testing it.
    _size = InitBoardSize();
    return true;
}

Engine::Task<> GameBoard::CreateBoard()
{
    for (const auto& [layer, slots] : _configs)
    {
        Engine::Transform* layerNode = CreateLayerTransform(layer, 3 * layer + 2);
        _layers[layer] = layerNode;
        for (const GameScripts::Model::LevelLayer& slot : slots)
        {
            MahjongItem* tile = CreateMahjong(layerNode, slot.group, slot.x, slot.y, layer, 3 * layer + 2,
                                              static_cast<float>(layer), slot.back);
            if (!tile)
                continue;
            AddToLayers(tile, layer);
            // Tiles of one layer share a delay, so they enter together: the first layer at 0.15 s,
            // the second at 0.2 s, the third at 0.25 s.
            tile->PlayEnterAnim(_delayTime);
        }
        _top = std::max(_top, layer);
        _delayTime += LayerDelay;
        co_await Engine::Tasks::NextFrame();
    }
    AudioHelper::S()->PlaySoundShoot("mahjong_show_sd");
    // These passes run after the loop so that they see the whole board, not just the layers dealt
    // so far.
    UpdateLayersIndex();
    InitMahjongState();
    UpdateMahjongState();
}

Engine::Transform* GameBoard::CreateLayerTransform(int layer, int order)
{
    Engine::GameObject* node = Engine::GameObject::Create(fmt::format("layer_{}", layer), nullptr, true);
    auto* rect = static_cast<Engine::RectTransform*>(node->transform());
    rect->SetSizeDelta({100, 100});
    rect->SetParent(content.Get(), false);
    rect->SetLocalScale(Engine::Vector3::one());
    rect->SetLocalPosition(Engine::Vector3::zero());
    node->AddComponent<Lumo::FixCanvas>()->skip = true;
    node->SetLayer(Lumo::LayerDefine::LAYER_UI);
    auto* layerCanvas = node->AddComponent<Engine::Canvas>();
    node->AddComponent<Engine::GraphicRaycaster>();
    // With the override on, this nested canvas sorts by its own order instead of its parent's;
    // GetLayerOrder reads that order back.
    layerCanvas->SetOverrideSorting(true);
    layerCanvas->SetSortingOrder(order);
    return rect;
}

MahjongItem* GameBoard::CreateMahjong(Engine::Transform* tf, int id, int row, int col, int layer, int order,
                                      float layerIndex, bool back)
{
    const Engine::Vector3 position = _size->GetTilePosition(row, col, layerIndex);
    Engine::GameObject* node = Lumo::GameObjectPoolMgr::S()->Allocate(MahjongItem::PoolName);
    MahjongItem* tile = node ? node->GetComponent<MahjongItem>() : nullptr;
    // Covers both an empty allocation and an object without the component. CreateBoard skips a
    // null tile, so the board is then dealt with fewer tiles.
    if (!tile)
    {
        Lumo::Log::e("[GameBoard] the pool MahjongPool gave no tile");
        return nullptr;
    }
    node->transform()->SetParent(tf, false);
    node->transform()->SetLocalScale(Engine::Vector3::one());
    node->transform()->SetLocalPosition(position);
    tile->Init(id, row, col, layer, _size->middle, order, back, _size->scale);
    tile->InitPosition();
    if (_touchHandle)
        _touchHandle->AddTouchCallbacks(tile);
    // Comes last, so the tile already has its place, its data and its touch callbacks when it is
    // switched on.
    node->SetActive(true);
    return tile;
}

void GameBoard::AddToLayers(MahjongItem* card, int layer)
{
    // Both maps refer to the same tile. The id list depends on the face, which is why DoShuffle
    // rebuilds _colorItems but leaves _items alone.
    _items[layer].push_back(card);
    _colorItems[card->Id()].push_back(card);
}

Engine::Task<> GameBoard::Reset(bool resetScore)
{
    if (_touchHandle)
        _touchHandle->Reset();
    _perfect = false;
    _shuffle = false;
    _ended = false;
    _combo = 0;
    _step = 0;
    _delayTime = StartDelay;
    if (resetScore)
        _score = 0;
    // Tiles go back to the pool before the layer objects are destroyed, because a tile still
    // parented to a layer would be destroyed with it. The maps are cleared last, since both steps
    // read them.
    co_await CleanMahjong(true);
    for (auto& [layer, node] : _layers)
        if (node)
            Engine::Object::Destroy(node->gameObject());
    _items.clear();
    _layers.clear();
    _canMergeGroups.clear();
    _colorItems.clear();
    _comboMahjong.clear();
}

Engine::Task<> GameBoard::DoCloseGame()
{
    co_await CleanMahjong(true);
    co_await Engine::Tasks::NextFrame();
    if (_touchHandle)
    {
        // Binding the same target and method again names the handler to remove; this list has to
        // match the one in InitTouchHandle.
        _touchHandle->OnCleanCombo -= Engine::Action<MahjongItem*, std::int64_t>::Bind(this, &GameBoard::OnCleanCombo);
        _touchHandle->OnNeedUpdateLayer -= Engine::Action<>::Bind(this, &GameBoard::OnNeedUpdateLayer);
        _touchHandle->OnMergeMahjong -=
            Engine::Action<MahjongItem*, MahjongItem*>::Bind(this, &GameBoard::OnMergeMahjong);
    }
    co_await Engine::Tasks::NextFrame();
}

Engine::Task<> GameBoard::CleanMahjong(bool delay)
{
    // A copy of the lists: a frame between layers lets other calls run, and they may touch the board.
    const ItemMap items = _items;
    for (const auto& [layer, tiles] : items)
    {
        for (const auto& tile : tiles)
        {
            if (!tile)
                continue;
            // Callbacks come off before the tile is recycled, so its next user does not inherit
            // links to this handler.
            if (_touchHandle)
                _touchHandle->RemoveTouchCallbacks(tile.Get());
            Lumo::GameObjectPoolMgr::S()->Recycle(MahjongItem::PoolName, tile->gameObject());
        }
        if (delay)
            co_await Engine::Tasks::NextFrame();
    }
}

int GameBoard::GetMahjongCount() const
{
    int count = 0;
    // Merged tiles stay in the lists, so the list sizes would count too many: four entries with
    // two merged give 2.
    for (const auto& [layer, tiles] : _items)
        for (const auto& tile : tiles)
            count += tile && !tile->Merged() ? 1 : 0;
    return count;
}

int GameBoard::GetLayerOrder(int layer) const
{
    auto found = _layers.find(layer);
    // A missing layer, a destroyed node and a node without a canvas all give -1, which cannot be
    // mistaken for a dealt layer: CreateBoard gives layer 0 the order 2.
    if (found == _layers.end() || !found->second)
        return -1;
    const Engine::Canvas* layerCanvas = found->second->GetComponent<Engine::Canvas>();
    return layerCanvas ? layerCanvas->sortingOrder() : -1;
}

void GameBoard::ShowLevel4And8Guide(int layer)
{
    auto found = _items.find(layer);
    if (found == _items.end())
        return;
    for (const auto& tile : found->second)
        if (tile)
            tile->ShowGuideState();
}

void GameBoard::HideLevel4And8Guide(int layer)
{
    auto found = _items.find(layer);
    if (found == _items.end())
        return;
    for (const auto& tile : found->second)
        if (tile)
            tile->CleanAllState();
}

} // namespace MainGame
