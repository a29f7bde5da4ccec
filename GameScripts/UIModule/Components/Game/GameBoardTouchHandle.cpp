/*
 * Follows each tile's press, first drag step and release through two slots: _touchMahjong holds
 * the tile being pressed and _mahjong the selected one. Init must supply the board's maps before
 * drops can find a partner and landings can find a layer. A match may come at a press, at the
 * release of a tap or at a drop, and it leaves as an event together with a refresh of the guide. A
 * drag that ends without a match starts a flight counted in _flying, after which the tile goes
 * back under its layer.
 */
#include "GameScripts/UIModule/Components/Game/GameBoardTouchHandle.h"

#include "Engine/Core/Exceptions.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/EventHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/Utilities/TimeUtilities.h"

namespace MainGame
{

using GameScripts::Model::GameState;
using MainGame::Manager::LevelMgr;

namespace
{

void PlayTapSound()
{
    AudioHelper::S()->PlayMahjongClickSound();
}

} // namespace

GameBoardTouchHandle::GameBoardTouchHandle(GameBoardHost* panel, Engine::Transform* anim, Engine::Canvas* canvas,
                                           std::function<bool()> canTouch)
    : _panel(panel), _anim(anim), _canvas(canvas), _canTouch(std::move(canTouch))
{
}

// Keeps pointers to the maps, not copies, so they must stay alive while the handler uses them.
// Flights already under way stay counted and settle themselves.
void GameBoardTouchHandle::Init(const ItemMap* items, const LayerMap* layers)
{
    _items = items;
    _layers = layers;
    _touchMahjong.Reset();
    _mahjong.Reset();
}

// The callbacks hold a plain pointer to this handler, so they must be removed from a tile that
// outlives it.
void GameBoardTouchHandle::AddTouchCallbacks(MahjongItem* item)
{
    item->CleanEvents();
    item->OnTouchMahjongStart = [this](MahjongItem* tile) { OnTouchMahjongStart(tile); };
    item->OnTouchMahjongStartMove = [this](MahjongItem* tile) { OnTouchMahjongStartMove(tile); };
    item->OnTouchMahjongEnd = [this](MahjongItem* tile, bool moved) { OnTouchMahjongEnd(tile, moved); };
}

void GameBoardTouchHandle::RemoveTouchCallbacks(MahjongItem* item)
{
    item->CleanEvents();
}

void GameBoardTouchHandle::Reset()
{
    _mahjong.Reset();
    _touchMahjong.Reset();
}

bool GameBoardTouchHandle::IsDragging() const
{
    return _flying > 0 || (_touchMahjong && _touchMahjong->IsMoving());
}

// Without a canTouch function, the play state alone decides.
bool GameBoardTouchHandle::CanTouch() const
{
    return _panel && _panel->gameState == GameState::Gaming && (!_canTouch || _canTouch());
}

void GameBoardTouchHandle::CleanCombo(MahjongItem* item)
{
    OnCleanCombo.Invoke(item, GameScripts::Core::Utilities::TimeUtilities::CurrentTimeMillis());
}

// With another tile held, a press can match it, take over from it or break the combo. With none
// held, it can match the selected tile or start a new hold. A new hold selects nothing yet; that
// waits for the release or the first drag step.
void GameBoardTouchHandle::OnTouchMahjongStart(MahjongItem* item)
{
    if (!CanTouch() || !item || item->Merged())
        return;
    if (MahjongItem* pressed = _touchMahjong.Get())
    {
        // Once the held tile is being dragged, presses on other tiles are ignored.
        if (pressed->IsMoving() || pressed == item)
            return;
        if (item->Touchable() && item->Id() == pressed->Id())
        {
            // The selection is dropped whichever tile it was on, since this match is made by the
            // two pressed tiles.
            if (MahjongItem* selected = _mahjong.Get())
            {
                selected->RemoveSelectState();
                _mahjong.Reset();
            }
            PlayTapSound();
            pressed->UpdateTouchMove(false);
            _touchMahjong.Reset();
            OnMergeMahjong.Invoke(pressed, item);
            UpdateGameGuide(true);
            return;
        }
        if (item->Touchable())
        {
            // A free tile with another id becomes the held one, and the earlier tile stops
            // following its touch.
            _touchMahjong = item;
            pressed->UpdateTouchMove(false);
            item->UpdateTouchMove(true);
            return;
        }
        // A locked tile breaks the combo but leaves the first tile held.
        CleanCombo(item);
        return;
    }
    MahjongItem* selected = _mahjong.Get();
    if (item->Touchable() && selected && selected != item && selected->Id() == item->Id())
    {
        PlayTapSound();
        _mahjong.Reset();
        OnMergeMahjong.Invoke(selected, item);
        UpdateGameGuide(true);
        return;
    }
    if (item->Touchable())
    {
        _touchMahjong = item;
        item->UpdateTouchMove(true);
        return;
    }
    CleanCombo(item);
}

// The dragged tile becomes the selection and replaces any other. It is moved under the animation
// node and given that canvas's order; Land reverses the move if no match is made.
void GameBoardTouchHandle::OnTouchMahjongStartMove(MahjongItem* item)
{
    if (!CanTouch() || !item)
        return;
    if (MahjongItem* selected = _mahjong.Get(); selected && selected != item)
    {
        selected->RemoveSelectState();
        _mahjong.Reset();
    }
    _mahjong = item;
    item->ShowSelectState(true);
    if (_anim)
        item->transform()->SetParent(_anim.Get(), true);
    if (_canvas)
        item->UpdateMoveOrder(_canvas->sortingOrder());
    UpdateGameGuide(true);
}

void GameBoardTouchHandle::OnTouchMahjongEnd(MahjongItem* item, bool moved)
{
    if (!item)
        return;
    if (!CanTouch())
    {
        // A refused release of a dragged tile still brings it home; any other refused release changes nothing.
        if (moved)
            StartFlyBack(item);
        return;
    }
    // Cleared for every accepted release, before the result is worked out.
    _touchMahjong.Reset();
    if (!moved)
    {
        HandlerTouchMahjong(item);
        VibrateHelper::TouchVibrate();
        return;
    }
    MahjongItem* target = GetMahjongItem(item);
    // Without a partner the tile flies home, but _mahjong still holds it, so pressing a free tile
    // with the same id next makes a match.
    if (!target)
    {
        UpdateGameGuide(false);
        StartFlyBack(item);
        return;
    }
    // GetMahjongItem has already compared the ids, so only the lock is left to test.
    if (target->Touchable())
    {
        _mahjong.Reset();
        OnMergeMahjong.Invoke(item, target);
        UpdateGameGuide(true);
        PlayTapSound();
        return;
    }
    CleanCombo(target);
    StartFlyBack(item);
}

// The count rises before the flight starts, so IsDragging has no gap between release and flight.
// weak_from_this requires the handler to be owned by a shared pointer.
void GameBoardTouchHandle::StartFlyBack(MahjongItem* item)
{
    ++_flying;
    FlyBack(weak_from_this(), Engine::Ref<MahjongItem>(item)).Forget();
}

// Static and given a weak pointer, so a flight doesn't keep the handler alive. The count is
// settled even if the tile has gone, and landing is done only if both remain.
Engine::Task<> GameBoardTouchHandle::FlyBack(std::weak_ptr<GameBoardTouchHandle> handle, Engine::Ref<MahjongItem> item)
{
    try
    {
        co_await item->BackToOrigin();
    }
    catch (const Engine::OperationCanceledException&)
    {
        // The tile went away during its flight: only the count is left to settle.
    }
    if (const std::shared_ptr<GameBoardTouchHandle> self = handle.lock())
    {
        --self->_flying;
        if (item)
            self->Land(item.Get());
    }
}

void GameBoardTouchHandle::Land(MahjongItem* item)
{
    // A tile that was matched or picked up again during its flight is not put back under its
    // layer.
    if (!item->Merged() && !item->TouchMove() && _layers)
    {
        auto layer = _layers->find(item->Layer());
        if (layer != _layers->end() && layer->second)
        {
            item->transform()->SetParent(layer->second.Get(), true);
            item->UpdateLayerOrder();
            // The tile has just rejoined its layer's children, so their drawing order has to be
            // numbered again.
            OnNeedUpdateLayer.Invoke();
        }
    }
    PlayTapSound();
}

// A tap selects the tile, deselects it if it was already selected, or matches it with a selected
// tile of the same id. A different id only moves the selection; the combo isn't broken.
void GameBoardTouchHandle::HandlerTouchMahjong(MahjongItem* item)
{
    if (!CheckGuideCanTouch(item))
        return;
    MahjongItem* selected = _mahjong.Get();
    if (!selected)
    {
        _mahjong = item;
        PlaySelectMahjongAnim(item, false);
        UpdateGameGuide(false);
        return;
    }
    if (selected == item)
    {
        item->RemoveSelectState();
        _mahjong.Reset();
        PlayTapSound();
        return;
    }
    if (item->Id() == selected->Id())
    {
        OnMergeMahjong.Invoke(selected, item);
        _mahjong.Reset();
        UpdateGameGuide(true);
        return;
    }
    PlaySelectMahjongAnim(item, true);
    selected->RemoveSelectState();
    _mahjong = item;
}

void GameBoardTouchHandle::PlaySelectMahjongAnim(MahjongItem* item, bool change)
{
    if (!change)
    {
        _index = 0;
        PlayTapSound();
    }
    else
    {
        // The outer remainder keeps k between 0 and 2, inside the sound table. After a first
        // selection, successive changes play entries 1, 0, 2, 0, 2 and so on, since the stored
        // index is k + 1.
        const int k = ((_index + 1) % 4) % 3;
        _index = k;
        static constexpr const char* kSounds[] = {"tile_click_sd2", "tile_click_sd3", "tile_click_sd4"};
        AudioHelper::S()->PlaySoundShoot(kSounds[k]);
        _index = k + 1;
    }
    item->ShowSelectState(false);
    LevelMgr* levels = LevelMgr::S();
    if (levels->IsGuideLevel())
    {
        static constexpr const char* kGuideClicks[] = {"Guide_First_Click", "Guide_Second_Click", "Guide_Third_Click"};
        const int step = levels->GuideLevel();
        if (step >= 1 && step <= 3)
            EventHelper::LogEvent(kGuideClicks[step - 1]);
    }
    else if ((levels->Level() == 4 || levels->Level() == 8) && levels->LevelCache().guideLayer != -1)
        EventHelper::LogEvent("Guide_Special_Click");
}

// Finds the drop's partner among unmatched, uncovered tiles with the same id that the dragged tile
// overlaps. A free tile wins over a nearer locked one: free at distance 30 beats locked at 10. A
// locked tile is returned only when no free one qualifies, and the caller then treats the drop as
// a combo break.
MahjongItem* GameBoardTouchHandle::GetMahjongItem(MahjongItem* dragged) const
{
    if (!_items)
        return nullptr;
    std::vector<MahjongItem*> candidates;
    for (const auto& [layer, tiles] : *_items)
        for (const auto& ref : tiles)
        {
            MahjongItem* tile = ref.Get();
            if (tile && !tile->Merged() && tile != dragged && tile->Id() == dragged->Id() &&
                dragged->CheckIntersect(*tile) && !tile->IsCovered())
                candidates.push_back(tile);
        }
    if (candidates.size() <= 1)
        return candidates.empty() ? nullptr : candidates.front();
    const Engine::Vector3 from = dragged->transform()->position();
    MahjongItem* nearestFree = nullptr;
    MahjongItem* nearestLocked = nullptr;
    float freeDistance = 0;
    float lockedDistance = 0;
    for (MahjongItem* tile : candidates)
    {
        const float distance = (tile->transform()->position() - from).magnitude();
        // The two references choose which nearest tile and distance to update, so free and locked
        // tiles are compared only among themselves. An empty slot takes its first tile without
        // looking at the starting distance of 0.
        MahjongItem*& kept = tile->Touchable() ? nearestFree : nearestLocked;
        float& keptDistance = tile->Touchable() ? freeDistance : lockedDistance;
        if (!kept || distance < keptDistance)
        {
            kept = tile;
            keptDistance = distance;
        }
    }
    return nearestFree ? nearestFree : nearestLocked;
}

} // namespace MainGame
