// The helps that change the board without a match: the hint lights one free pair; the shuffle deals the faces of
// the unmatched tiles anew (searched on a worker, see GameShuffle) while every tile keeps its place; a revive is a
// shuffle that puts a failed board back into play; the two-tile fix moves one of the last two tiles off the other.
//
// Decisions:
// - A shuffle or hint is refused while a shuffle or the two-tile fix runs or a match is in flight; the screen asks
//   IsCanUseProp (and CheckCanHint) before it takes the prop from the player's stock, so a refused prop is kept.
// - The two-tile fix locks the board as a shuffle does, so no tile moves under the player's finger.
// - A deal shorter than the board (never expected) leaves the remaining tiles' faces as they were.
#include "Engine/Core/Time.h"
#include "Engine/Tasks/Tasks.h"
#include "GameScripts/Game/GameShuffle.h"
#include "GameScripts/Game/TileSnapshots.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/PanelHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/GameBoard.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/I18NModule/I18NMgr.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <algorithm>

namespace MainGame
{

using GameScripts::Core::Utilities::GameUtilities;
using GameScripts::Model::GameState;
using MainGame::Manager::LevelMgr;

namespace
{

constexpr float kShuffleTime = 0.6f;
constexpr float kShuffleBackWait = 0.31f;
constexpr float kFixMoveWait = 0.7f;
constexpr float kReviveDelay = 0.3f;
constexpr float kReviveGamingDelay = 0.5f;
constexpr float kToastTime = 2.5f;

} // namespace

bool GameBoard::CheckCanHint()
{
    if (!_canMergeGroups.empty())
        return true;
    PanelHelper::ShowMessage(Lumo::I18NMgr::S()->GetCurrentLanguageStr(Lumo::LanguageDefine::Toast_Click_Hint),
                             kToastTime);
    return false;
}

void GameBoard::Hint()
{
    if (!IsCanUseProp())
    {
        Lumo::Log::w("[GameBoard] hint refused while the board is busy");
        return;
    }
    DoHint();
    LevelMgr::S()->UseHint();
}

void GameBoard::DoHint()
{
    if (!_hint.empty() || _canMergeGroups.empty())
        return;
    _hint =
        _canMergeGroups[static_cast<size_t>(Lumo::RandomHelper::Range(0, static_cast<int>(_canMergeGroups.size())))];
    for (const auto& tile : _hint)
    {
        if (tile)
            tile->ShowHintState();
    }
    AudioHelper::S()->PlaySoundShoot("hint");
}

void GameBoard::HandlerHintState(const MahjongItem* item1, const MahjongItem* item2)
{
    const bool hinted = std::any_of(_hint.begin(), _hint.end(),
                                    [item1, item2](const Engine::Ref<MahjongItem>& tile)
                                    { return tile.Get() == item1 || tile.Get() == item2; });
    if (!hinted)
        return;
    for (const auto& tile : _hint)
    {
        if (tile)
            tile->RemoveHintState();
    }
    _hint.clear();
}

void GameBoard::Shuffle()
{
    if (!IsCanUseProp())
    {
        Lumo::Log::w("[GameBoard] shuffle refused while the board is busy");
        return;
    }
    DoShuffle().Forget();
    LevelMgr::S()->UseShuffle();
}

Engine::Task<> GameBoard::DoShuffle()
{
    _shuffle = true;
    _hint.clear();
    if (_touchHandle)
        _touchHandle->Reset();
    PlayShuffleStartAnim();
    AudioHelper::S()->PlaySoundShoot("shuffle_use_sd");
    if (shuffle)
        shuffle->Play();
    const float start = Engine::Time::time();
    Core::Game::GameShuffle search(Core::Game::TileSnapshots::Of(_items), LevelMgr::S()->GetSeed());
    const std::vector<int> ids = co_await search.ShuffleAsync(kShuffleTime);
    const std::vector<Core::Game::TilePlace> places = search.GetBackPosition();
    const float passed = Engine::Time::time() - start;
    if (passed < kShuffleTime)
        co_await Engine::Tasks::Delay(kShuffleTime - passed);
    _colorItems.clear();
    size_t next = 0;
    for (const auto& [layer, tiles] : _items)
    {
        for (const auto& tile : tiles)
        {
            if (!tile || tile->Merged())
                continue;
            if (next < ids.size())
                tile->Replace(ids[next], GameUtilities::CheckNeedBack(places, *tile));
            ++next;
            tile->CleanAllState();
            _colorItems[tile->Id()].push_back(tile);
        }
    }
    co_await PlayShuffleBackAnim();
    InitBoardCache();
    UpdateCanMergeCount();
    _shuffle = false;
    if (_panel)
        _panel->UpdateLevelState(_mergeCount, _score);
}

void GameBoard::PlayShuffleStartAnim()
{
    for (MahjongItem* tile : GameUtilities::GetAllMahjongItems(_items))
        tile->PlayNewShuffleEnterAnim();
}

Engine::Task<> GameBoard::PlayShuffleBackAnim()
{
    if (_size)
    {
        for (MahjongItem* tile : GameUtilities::GetAllMahjongItems(_items))
            tile->PlayShuffleBackAnim(
                _size->GetTilePosition(tile->Row(), tile->Col(), static_cast<float>(tile->Layer())));
    }
    co_await Engine::Tasks::Delay(kShuffleBackWait);
}

void GameBoard::ReviveGame()
{
    ReviveGameAsync().Forget();
}

Engine::Task<> GameBoard::ReviveGameAsync()
{
    co_await Engine::Tasks::Delay(kReviveDelay);
    DoRevive();
    LevelMgr::S()->UseShuffle();
    co_await Engine::Tasks::Delay(kReviveGamingDelay);
    if (_panel)
        _panel->UpdateGameState(GameState::Gaming);
}

void GameBoard::DoRevive()
{
    // The fail ended the board; the revived board ends again with its win or its next fail.
    _ended = false;
    _cache.finished = false;
    LevelMgr::S()->UpdateLevelCache(&_cache);
    DoShuffle().Forget();
}

Engine::Task<> GameBoard::DoFixNotMergeShuffle()
{
    _shuffle = true;
    PlayShuffleStartAnim();
    AudioHelper::S()->PlaySoundShoot("shuffle_use_sd");
    if (shuffle)
        shuffle->Play();
    if (!GameUtilities::UpdateMahjongLocation(_items, _layers))
        Lumo::Log::e("[GameBoard] the two-tile fix found no place that frees both tiles");
    co_await Engine::Tasks::Delay(kFixMoveWait);
    co_await PlayShuffleBackAnim();
    InitBoardCache();
    UpdateCanMergeCount();
    _shuffle = false;
    if (_panel)
        _panel->UpdateLevelState(_mergeCount, _score);
}

void GameBoard::UpdateCanMergeCount()
{
    _canMergeGroups.clear();
    _mergeCount = 0;
    for (const auto& [id, tiles] : _colorItems)
    {
        ItemList free;
        for (const auto& tile : tiles)
        {
            if (tile && !tile->Merged() && tile->Touchable())
                free.push_back(tile);
        }
        if (free.size() < 2)
            continue;
        for (size_t i = 0; i < free.size(); ++i)
        {
            for (size_t j = i + 1; j < free.size(); ++j)
                _canMergeGroups.push_back({free[i], free[j]});
        }
        _mergeCount += free.size() > 3 ? 2 : 1;
    }
    if (_panel)
        _panel->UpdateLevelState(_mergeCount, _score);
}

} // namespace MainGame
