/*
 * Keeps the state of one board tile and turns presses into callbacks for the board. Init brings a
 * pooled tile to a fresh state, after which UpdateNearbyItems supplies the neighbours and
 * UpdateBlockState derives the lock flags that Touchable reads. Select, hint, guide and merge are
 * independent bits, and the Show and Remove methods pair each change of a bit with its animation.
 * A press runs through OnPointerDown, OnDrag and OnPointerUp, and the tile follows the finger only
 * while UpdateTouchMove has allowed it.
 */
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/Helper/MahjongIconHelper.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Utilities/GameUtilities.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"

namespace MainGame
{

using GameScripts::Core::Utilities::GameUtilities;

void MahjongItem::Awake()
{
    _rect = dynamic_cast<Engine::RectTransform*>(transform());
}

void MahjongItem::OnDestroy()
{
    CleanEvents();
}

Engine::RectTransform* MahjongItem::Rect() const
{
    // Falls back to a cast of the transform, so the corners can be asked for before Awake has
    // filled the cache.
    return _rect ? _rect.Get() : dynamic_cast<Engine::RectTransform*>(transform());
}

bool MahjongItem::Touchable() const
{
    // One locked side still leaves the tile free; it takes a tile on top or both sides to lock it.
    return _localState != MahjongLocalState::Top && !(Has(MahjongLocalState::Left) && Has(MahjongLocalState::Right));
}

bool MahjongItem::IsDeduction(std::int64_t now) const
{
    // ShowLockedState overwrites the stored time, so ask before calling it: afterwards the same
    // `now` gives 0 and the answer is false. With a last time of 10000, 10500 is still too early
    // and 10501 passes.
    return now - _lastDeductionTime > 500;
}

void MahjongItem::Init(int id, int row, int col, int layer, int middle, int order, bool isBack, float scale)
{
    _id = GameUtilities::FormatMahjongId(id);
    _order = order;
    _row = row;
    _col = col;
    _layer = layer;
    _iconId = id;
    _isBack = isBack;
    _scale = scale;
    _touchMove = false;
    _localState = MahjongLocalState::None;
    // Drops the merge bit too; a reused tile that kept it would be ignored by its neighbours' lock
    // tests.
    _state = MahjongState::None;
    if (icon)
        icon->SetSprite(GameScripts::Helper::MahjongIconHelper::GetIconWithId(id).Get());
    CleanNearbyItems();
    if (canvas)
        canvas->SetAlpha(1);
    _lastDeductionTime = 0;
    transform()->SetLocalEulerAngles(Engine::Vector3::zero());
    transform()->SetLocalScale({scale, scale, scale});
    // The content waits 1080 units to the side, left for columns before `middle` and right for the
    // rest, until PlayEnterAnim slides it to zero.
    if (content)
        content->SetLocalPosition({col < middle ? -1080.0f : 1080.0f, 0, 0});
    if (back)
        back->SetActive(isBack);
    if (mask)
        Engine::DoFade(mask.Get(), 0, 0.2f);
    if (spine)
        spine->gameObject()->SetActive(false);
    ResetPress();
    UpdateLayerOrder();
}

// Call this once the tile stands in its place: the world position stored here is where
// BackToOrigin flies to.
void MahjongItem::InitPosition()
{
    _originPosition = transform()->position();
}

void MahjongItem::Replace(int id, bool isBack)
{
    _isBack = isBack;
    _iconId = id;
    _id = GameUtilities::FormatMahjongId(id);
    if (icon)
        icon->SetSprite(GameScripts::Helper::MahjongIconHelper::GetIconWithId(_id).Get());
    if (back)
        back->SetActive(isBack);
}

// Takes over the grid place and sorting order but neither the picture nor the transform's
// position. The neighbour lists are emptied, so the tile needs UpdateNearbyItems before its lock
// flags mean anything.
void MahjongItem::CopyMahjong(const MahjongItem& item)
{
    _order = item._order;
    _row = item._row;
    _col = item._col;
    _layer = item._layer;
    CleanNearbyItems();
    UpdateLayerOrder();
}

void MahjongItem::DoDestroy()
{
    // The callbacks go before the tile enters the pool, so an idle tile holds nothing the board
    // captured in them.
    CleanEvents();
    ResetPress();
    Lumo::GameObjectPoolMgr::S()->Recycle(PoolName, gameObject());
}

void MahjongItem::CleanEvents()
{
    OnTouchMahjongStart = nullptr;
    OnTouchMahjongStartMove = nullptr;
    OnTouchMahjongEnd = nullptr;
}

void MahjongItem::ResetPress()
{
    _isPointerDown = false;
    _startMove = false;
    _turnAnim = false;
}

void MahjongItem::UpdateLayerOrder()
{
    UpdateMoveOrder(_order);
}

// Leaves `_order` alone, so a temporary order can be undone with UpdateLayerOrder. For order 10
// the shadow sorts at 9 and the lock display gets 11.
void MahjongItem::UpdateMoveOrder(int order)
{
    if (shadowCanvas)
    {
        shadowCanvas->SetOverrideSorting(true);
        shadowCanvas->SetSortingOrder(order - 1);
    }
    if (locked)
        locked->Init(order + 1);
}

std::array<float, 4> MahjongItem::GetWorldCorners() const
{
    const std::array<Engine::Vector3, 4> corners = Rect()->GetWorldCorners();
    const Engine::Vector3 bottomLeft = corners[0];
    const Engine::Vector3 topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

void MahjongItem::UpdateNearbyItems(const std::vector<Engine::Ref<MahjongItem>>& top,
                                    const std::vector<Engine::Ref<MahjongItem>>& nearby)
{
    CleanNearbyItems();
    _top.insert(_top.end(), top.begin(), top.end());
    _nearby.insert(_nearby.end(), nearby.begin(), nearby.end());
}

void MahjongItem::CleanNearbyItems()
{
    _top.clear();
    _nearby.clear();
}

void MahjongItem::UpdateBlockState()
{
    HandlerBlockState();
    if (Touchable() && mask)
        mask->SetColor({0, 0, 0, 0});
}

void MahjongItem::HandlerBlockState()
{
    _localState = MahjongLocalState::None;
    if (_top.empty() && _nearby.empty())
        return;
    // One unmerged tile on top decides the result alone, so the Top flag is never combined with a
    // side flag.
    for (const auto& item : _top)
        if (item && !item->Merged())
        {
            _localState = MahjongLocalState::Top;
            return;
        }
    bool allRight = true;
    bool allLeft = true;
    for (const auto& item : _nearby)
    {
        if (!item || item->Merged())
            continue;
        // Both flags start true and each remaining neighbour rules one out. For a tile at column
        // 4, a neighbour at 6 leaves only `allRight`, while neighbours at 2 and 6 clear both and
        // lock both sides. If both are still true, no unmerged neighbour was found.
        allRight = allRight && item->_col > _col;
        allLeft = allLeft && item->_col <= _col;
    }
    if (allRight && allLeft)
        return;
    _localState = _localState | (allRight  ? MahjongLocalState::Right
                                 : allLeft ? MahjongLocalState::Left
                                           : MahjongLocalState::Left | MahjongLocalState::Right);
}

bool MahjongItem::IsCovered() const
{
    if (_top.empty())
        return false;
    auto at = [this](int row, int col)
    {
        for (const auto& item : _top)
            if (item && !item->Merged() && item->_row == row && item->_col == col)
                return true;
        return false;
    };
    // A tile spans two grid steps each way, so one at the same cell hides it whole, two shifted by
    // a step hide a half each, and four diagonal ones a quarter each.
    return at(_row, _col) || (at(_row, _col - 1) && at(_row, _col + 1)) || (at(_row - 1, _col) && at(_row + 1, _col)) ||
           (at(_row + 1, _col + 1) && at(_row + 1, _col - 1) && at(_row - 1, _col + 1) && at(_row - 1, _col - 1));
}

bool MahjongItem::CheckIntersect(const MahjongItem& item) const
{
    const std::array<float, 4> self = GetWorldCorners();
    const std::array<float, 4> other = item.GetWorldCorners();
    // The comparisons are strict, so tiles that merely share an edge do not intersect.
    return other[0] + other[2] > self[0] && self[0] + self[2] > other[0] && other[1] + other[3] > self[1] &&
           self[1] + self[3] > other[1];
}

void MahjongItem::SetMaskAlpha(float alpha)
{
    if (!mask)
        return;
    Engine::Color color = mask->color();
    color.a = alpha;
    mask->SetColor(color);
}

void MahjongItem::ShowSelectState(bool isMove)
{
    Set(MahjongState::Select);
    // Stops a slide still running on the content. It must come before the turn and the nudge,
    // which start new tweens on the same object.
    if (content)
        Engine::DoKill(content.Get());
    PlayTurnAnim(true, false).Forget();
    PlaySelectAnim(!IsGuide() && !isMove);
}

void MahjongItem::RemoveSelectState()
{
    // A guided tile keeps its selection until the guide bit is cleared.
    if (IsGuide())
        return;
    Clear(MahjongState::Select);
    if (content)
    {
        Engine::DoKill(content.Get());
        Engine::DoLocalMove(content.Get(), Engine::Vector3::zero(), 0.1f);
    }
    // A hinted tile goes back to its hint glow and stays face up instead of turning over.
    if (IsHinted())
    {
        PlayHintAnim().Forget();
        return;
    }
    if (spine)
        spine->gameObject()->SetActive(false);
    PlayTurnAnim(false, false).Forget();
}

void MahjongItem::ShowHintState()
{
    Set(MahjongState::Hint);
    PlayHintAnim().Forget();
}

void MahjongItem::RemoveHintState()
{
    Clear(MahjongState::Hint);
    if (spine)
        spine->gameObject()->SetActive(false);
}

void MahjongItem::ShowGuideState()
{
    Set(MahjongState::Guide);
    PlayHintAnim().Forget();
    PlayGuideAnim();
}

void MahjongItem::RemoveGuideState()
{
    Clear(MahjongState::Guide);
    StopGuideAnim();
}

void MahjongItem::CleanAllState()
{
    // The order matters: RemoveSelectState returns early while the guide bit is set, and restarts
    // the hint glow while the hint bit is set.
    Clear(MahjongState::Guide);
    StopGuideAnim();
    RemoveHintState();
    RemoveSelectState();
    if (mask)
        mask->SetColor({0, 0, 0, 0});
}

void MahjongItem::ShowLockedState(std::int64_t now)
{
    _lastDeductionTime = now;
    PlayLockedAnim().Forget();
    AudioHelper::S()->PlaySoundShoot("mahjong_deselect_sd");
    VibrateHelper::CantTouchVibrate();
}

void MahjongItem::ShowFailed()
{
    if (mask)
        Engine::DoFade(mask.Get(), 0.3f, 0.4f);
}

Engine::Task<> MahjongItem::ShowTurn()
{
    // The second argument lets even a merged tile turn.
    co_await PlayTurnAnim(true, true);
}

Engine::Vector3 MahjongItem::GetTouchWordPosition(Engine::Vector2 pos) const
{
    Engine::Vector3 world{pos.x, pos.y, 0};
    if (const Engine::Camera* camera = PressCamera())
        world = camera->ScreenToWorldPoint(world);
    // Taking the tile's own depth keeps a drag in its plane, whatever depth the camera conversion
    // gives.
    world.z = transform()->position().z;
    return world;
}

void MahjongItem::OnPointerDown(Engine::PointerEventData& eventData)
{
    if (_turnAnim || _isPointerDown)
        return;
    // Must be stored before GetTouchWordPosition, which converts through this camera.
    _pressCamera = eventData.pressEventCamera();
    _startMove = false;
    _isPointerDown = true;
    _position = transform()->position();
    _touchPosition = GetTouchWordPosition(eventData.position());
    // Keeps the grabbed point under the finger: a tile at x 100 pressed at 130 has offset -30, so
    // a drag to 180 puts it at 150.
    _offset = _position - _touchPosition;
    if (OnTouchMahjongStart)
        OnTouchMahjongStart(this);
    UpdateBlockState();
}

void MahjongItem::OnDrag(Engine::PointerEventData& eventData)
{
    if (!_touchMove || !_isPointerDown)
        return;
    if (!_startMove)
    {
        _startMove = true;
        if (OnTouchMahjongStartMove)
            OnTouchMahjongStartMove(this);
    }
    transform()->SetPosition(GetTouchWordPosition(eventData.position()) + _offset);
}

void MahjongItem::OnPointerUp(Engine::PointerEventData& eventData)
{
    (void)eventData;
    // The press ends here even when no callback follows. The two move flags are cleared after the
    // callback, so TouchMove and IsMoving still describe the drag while it runs.
    _isPointerDown = false;
    if (_touchMove && OnTouchMahjongEnd)
        OnTouchMahjongEnd(this, _startMove);
    _touchMove = false;
    _startMove = false;
}

} // namespace MainGame
