// The saved board: the whole board is written after it is built or resumed and after each shuffle and two-tile fix,
// one card at each matched tile, and the finished mark at the end of a level; a saved board of the current level
// that is not finished is laid out again instead of a new deal.
//
// Decisions:
// - Every layer key of the board is saved and resumed, also a layer whose tiles are all matched, as an empty list in
//   its place: the layer keys of a resumed board have no gap, which the shuffle search and the simulations rely on.
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"

#include <algorithm>

namespace MainGame
{

using GameScripts::Model::BoardCache;
using GameScripts::Model::CardCache;
using MainGame::Manager::LevelMgr;

namespace
{

CardCache CardOf(const MahjongItem& tile)
{
    return {tile.IconId(), tile.Row(), tile.Col(), tile.Layer(), tile.Merged(), tile.IsBack()};
}

} // namespace

bool GameBoard::HasLevelCache() const
{
    LevelMgr* levels = LevelMgr::S();
    const std::optional<BoardCache> cache = levels->GetLeveCache();
    return cache && !cache->items.empty() && !cache->finished && cache->level == levels->Level();
}

Engine::Task<> GameBoard::RecoverGame()
{
    LevelMgr* levels = LevelMgr::S();
    const std::optional<BoardCache> cache = levels->GetLeveCache();
    if (!cache)
        co_return;
    _score = levels->LevelCache().score;
    for (const auto& [layer, cards] : cache->items)
    {
        Engine::Transform* layerNode = CreateLayerTransform(layer, 3 * layer + 2);
        _layers[layer] = layerNode;
        _items[layer];
        _top = std::max(_top, layer);
        for (const CardCache& card : cards)
        {
            if (card.merged)
                continue;
            MahjongItem* tile = CreateMahjong(layerNode, card.id, card.row, card.col, card.layer, 3 * layer + 2,
                                              static_cast<float>(layer), card.back);
            if (!tile)
                continue;
            AddToLayers(tile, layer);
            tile->PlayEnterAnim(_delayTime);
        }
        _delayTime += LayerDelay;
        co_await Engine::Tasks::NextFrame();
    }
    AudioHelper::S()->PlaySoundShoot("mahjong_show_sd");
    UpdateLayersIndex();
    InitMahjongState();
    UpdateMahjongState();
}

void GameBoard::InitBoardCache()
{
    _cache = BoardCache{};
    _cache.level = LevelMgr::S()->Level();
    _cache.finished = false;
    for (const auto& [layer, tiles] : _items)
    {
        std::vector<CardCache>& cards = _cache.items[layer];
        for (const auto& tile : tiles)
        {
            if (tile)
                cards.push_back(CardOf(*tile));
        }
    }
    LevelMgr::S()->UpdateLevelCache(&_cache);
}

void GameBoard::CacheMergedItem(const MahjongItem& item)
{
    auto layer = _cache.items.find(item.Layer());
    if (layer == _cache.items.end())
        return;
    auto card =
        std::find_if(layer->second.begin(), layer->second.end(),
                     [&item](const CardCache& card) { return card.row == item.Row() && card.col == item.Col(); });
    if (card == layer->second.end())
        return;
    card->merged = true;
    LevelMgr::S()->UpdateLevelCache(&_cache);
}

void GameBoard::CacheGameFinished()
{
    _cache.finished = true;
    LevelMgr::S()->UpdateLevelCache(&_cache);
}

} // namespace MainGame
