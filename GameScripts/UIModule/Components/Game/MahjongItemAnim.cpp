// The tile's own movements: entry, shuffle gathering and return, select and hint glows, guide loop, locked shake,
// face turn, merge move and fade, failed look and the flight back of a dragged tile.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Tasks/Tasks.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/VibrateHelper.h"
#include "GameScripts/Manager/LevelMgr.h"
#include "GameScripts/UIModule/Components/Game/MahjongItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MainGame
{

namespace
{

// How far the content shifts away from a neighbour that locks one side, in local units.
constexpr float kSideNudge = 60;

// Ignores z, because the shuffle spiral moves in the plane and keeps its depth.
float PlanarDistance(Engine::Vector3 a, Engine::Vector3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void MahjongItem::PlayEnterAnim(float delay)
{
    if (!content)
        return;
    // The random duration keeps tiles that start together from landing together. The slide begins
    // at the side offset that Init gave the content.
    const float duration = Engine::Random::Range(0.15f, 0.35f);
    Engine::DoLocalMove(content.Get(), Engine::Vector3::zero(), duration).SetDelay(delay);
}

// Gathers the tile at its parent's origin: a short push outwards, then one full turn with a
// shrinking radius. PlayShuffleBackAnim brings back the shadow faded here.
void MahjongItem::PlayNewShuffleEnterAnim()
{
    if (shadow)
        Engine::DoFade(shadow.Get(), 0, 0.1f);
    // The tile is passed as a parameter, which the coroutine frame copies. A capture would live in
    // the temporary lambda, which is gone once this statement ends, while the task is still
    // waiting.
    Engine::Ref<MahjongItem> self(this);
    // The gathering runs free; a tile destroyed meanwhile ends its frame (the task is bound to the tile).
    [](Engine::Ref<MahjongItem> tile) -> Engine::Task<>
    {
        Engine::Transform* node = tile->transform();
        const Engine::Vector3 center = Engine::Vector3::zero();
        Engine::Vector3 start = node->localPosition();
        // A tile already at the centre has no direction to be pushed in, so it is just placed
        // there.
        if (PlanarDistance(start, center) <= 0.01f)
        {
            node->SetLocalPosition(center);
            co_return;
        }
        const Engine::Vector3 away = start - center;
        const Engine::Vector3 out = away.magnitude() <= 0.00001f ? Engine::Vector3::zero() : away.normalized();
        Engine::Task<> step1 = Engine::DoLocalMove(node, start + out * 120.0f, 0.2f).ToTask();
        co_await step1;
        if (!tile)
            co_return;
        // Read again after the push, since the spiral must start where the tile now stands. From
        // (300, 0) the push ends at (420, 0), giving radius 420, angle 0 and a spiral of 0.25 +
        // 420 / 200 * 0.05 = 0.355 seconds.
        start = node->localPosition();
        const float startRadius = PlanarDistance(start, center);
        const float angle0 = std::atan2(start.y - center.y, start.x - center.x);
        constexpr float turns = 1;
        Engine::Ref<Engine::Transform> moved(node);
        auto place = [moved, center, start, startRadius, angle0](float t)
        {
            if (!moved)
                return;
            // The angle makes one turn while the radius falls to zero. With radius 420 and angle
            // 0, t = 0.5 gives half a turn and radius 210, so the tile is at (-210, 0).
            const float a = angle0 + 2 * std::numbers::pi_v<float> * turns * t;
            const float r = startRadius * (1 - std::clamp(t, 0.0f, 1.0f));
            moved->SetLocalPosition({center.x + r * std::cos(a), center.y + r * std::sin(a), start.z});
        };
        // The getter and the setter share this value, and their copies of the pointer keep it
        // alive after this scope.
        auto value = std::make_shared<float>(0.0f);
        // Made before the await: g++ 12 frees the accessors' captures too early when the tween is built inside the
        // co_await expression (a use after free under AddressSanitizer).
        Engine::Tween spiral = Engine::Tweens::To<float>([value] { return *value; },
                                                         [value, place](float t)
                                                         {
                                                             *value = t;
                                                             place(t);
                                                         },
                                                         1.0f, 0.25f + startRadius / 200 * 0.05f);
        // The target is the tile's transform, the same object KillAllAnim passes to DoKill.
        spiral.SetEase(Engine::Ease::InOutSine).SetTarget(Engine::Ref<Engine::Object>(node));
        co_await spiral.ToTask();
        // Lands exactly on the centre and also resets z, which the spiral left at its starting
        // value.
        if (moved)
            moved->SetLocalPosition(center);
    }(self)
                                             .Forget();
}

// The plain gathering: the same push outwards, then a straight run to the parent's origin that
// takes longer from further away. From (300, 0) the push reaches (420, 0) and the run takes 0.15 +
// 420 / 200 * 0.05 = 0.255 seconds.
void MahjongItem::PlayShuffleEnterAnim()
{
    if (shadow)
        Engine::DoFade(shadow.Get(), 0, 0.1f);
    [](Engine::Ref<MahjongItem> tile) -> Engine::Task<>
    {
        Engine::Transform* node = tile->transform();
        const Engine::Vector3 local = node->localPosition();
        const Engine::Vector3 out = local.magnitude() <= 0.00001f ? Engine::Vector3::zero() : local.normalized();
        const Engine::Vector3 p1 = local + out * 120.0f;
        Engine::Task<> step2 = Engine::DoLocalMove(node, p1, 0.2f).ToTask();
        co_await step2;
        if (tile)
            Engine::DoLocalMove(tile->transform(), Engine::Vector3::zero(),
                                0.15f + std::hypot(p1.x, p1.y) / 200 * 0.05f);
    }(Engine::Ref<MahjongItem>(this))
                                             .Forget();
}

// `pos` is in the parent's local space, unlike the world position used by BackToOrigin.
void MahjongItem::PlayShuffleBackAnim(Engine::Vector3 pos)
{
    Engine::DoLocalMove(transform(), pos, 0.5f);
    if (shadow)
        Engine::DoFade(shadow.Get(), 1, 0.5f);
}

void MahjongItem::SlideAwayFromLock(float duration)
{
    if (!content)
        return;
    // Whole-value comparison, so only a lock on exactly one side moves the content; a free tile, a
    // covered one and one locked on both sides stay put. It relies on the flags of the last
    // UpdateBlockState.
    if (_localState == MahjongLocalState::Left)
        Engine::DoLocalMove(content.Get(), {kSideNudge, 0, 0}, duration).SetEase(Engine::Ease::OutSine);
    else if (_localState == MahjongLocalState::Right)
        Engine::DoLocalMove(content.Get(), {-kSideNudge, 0, 0}, duration).SetEase(Engine::Ease::OutSine);
}

void MahjongItem::PlaySelectAnim(bool needMove)
{
    if (spine)
    {
        spine->gameObject()->SetActive(true);
        // The select and hint glows use the same track, so the later one replaces the earlier.
        spine->SetAnimation(0, "select", true);
    }
    if (needMove)
        SlideAwayFromLock(0.4f);
}

Engine::Task<> MahjongItem::PlayHintAnim()
{
    // Waits for a face-down tile to open before the glow starts; for other tiles the turn returns
    // at once.
    co_await PlayTurnAnim(true, false);
    if (spine)
    {
        spine->gameObject()->SetActive(true);
        spine->SetAnimation(0, "hint", true);
    }
}

void MahjongItem::PlayGuideAnim()
{
    if (!content)
        return;
    Engine::Transform* body = content.Get();
    _sequence = Engine::Tweens::NewSequence();
    // One round takes 1.3 seconds: up 50, five swings between -8 and 8 degrees, upright, and down.
    // The first and last swings cover half the angle in half the time, so the speed stays even,
    // and the round ends in the pose it began with.
    _sequence.Append(Engine::DoLocalMove(body, {0, 50, 0}, 0.25f))
        .Append(Engine::DoLocalRotate(body, {0, 0, -8}, 0.08f))
        .Append(Engine::DoLocalRotate(body, {0, 0, 8}, 0.16f))
        .Append(Engine::DoLocalRotate(body, {0, 0, -8}, 0.16f))
        .Append(Engine::DoLocalRotate(body, {0, 0, 8}, 0.16f))
        .Append(Engine::DoLocalRotate(body, {0, 0, -8}, 0.16f))
        .Append(Engine::DoLocalRotate(body, {0, 0, 0}, 0.08f))
        .Append(Engine::DoLocalMove(body, Engine::Vector3::zero(), 0.25f))
        .SetLoops(-1);
    // The loop has no end of its own, so it is tied to the life of the content.
    _sequence.SetLink(Engine::Ref<Engine::Object>(body));
}

void MahjongItem::StopGuideAnim()
{
    // CleanAllState also calls this for tiles without a guide loop, whose content must not jump.
    if (!_sequence.valid())
        return;
    _sequence.Kill();
    if (content)
    {
        // The kill can come in the middle of a swing, so the pose is put back by hand.
        content->SetLocalPosition(Engine::Vector3::zero());
        content->SetLocalEulerAngles(Engine::Vector3::zero());
    }
    _sequence = Engine::Sequence();
}

Engine::Task<> MahjongItem::PlayLockedAnim()
{
    // The dimming is limited to levels 1 to 9 in practice: level 9 still gets it and level 10 does
    // not.
    if (MainGame::Manager::LevelMgr::S()->Level() < 10 && mask)
        Engine::DoFade(mask.Get(), 0.5f, 0.2f);
    // The lock display plays only for a tile shut in on both sides; a covered tile just shakes.
    if (Has(MahjongLocalState::Left) && Has(MahjongLocalState::Right) && locked)
        locked->PlayLockAnim();
    if (!content)
        co_return;
    Engine::Task<> step3 =
        Engine::DoShakePosition(content.Get(), 0.25f, Engine::Vector3{8, 0, 0}, 20, 0, true).ToTask();
    co_await step3;
    if (content)
        content->SetLocalPosition(Engine::Vector3::zero());
}

void MahjongItem::RemoveLockAnim()
{
    if (locked)
        locked->RemoveLockAnim();
}

// Turns a face-down tile over by squeezing its width, swapping the back at the narrowest point and
// widening again. Tiles not dealt face down never turn, and a merged one turns only with `fix`.
Engine::Task<> MahjongItem::PlayTurnAnim(bool open, bool fix)
{
    if (!_isBack || (IsMerged() && !fix) || !content || !back)
        co_return;
    const bool covered = back->activeSelf();
    // The back being active means the tile is closed. Opening needs it active and closing needs it
    // inactive, so a tile already showing the wanted side does nothing.
    if (covered != open)
        co_return;
    // Set only after the checks, since an early return would leave it on and OnPointerDown would
    // refuse presses.
    _turnAnim = true;
    Engine::Task<> step4 = Engine::DoScaleX(content.Get(), 0.2f, 0.15f).SetEase(Engine::Ease::InCirc).ToTask();
    co_await step4;
    if (back)
        back->SetActive(!open);
    if (content)
    {
        Engine::Task<> step5 = Engine::DoScaleX(content.Get(), 1.0f, 0.08f).SetEase(Engine::Ease::OutCirc).ToTask();
        co_await step5;
    }
    _turnAnim = false;
}

Engine::Task<> MahjongItem::PlayMergeMoveAnim(bool left, Engine::Vector3 center, bool perfect)
{
    (void)perfect;
    if (content)
    {
        // The content returns to the middle, undoing any side nudge, so that the pair meets
        // cleanly.
        Engine::DoKill(content.Get());
        Engine::DoLocalMove(content.Get(), Engine::Vector3::zero(), 0.1f);
    }
    Engine::Transform* node = transform();
    Engine::DoKill(node);
    // The sign sends the left tile out to the left and the right one to the right. For a left tile
    // at x -200 with scale 0.5 and centre x 0, w is -121, the swing goes to -381.5 and the end is
    // -60.5. Its partner ends at 60.5, so the two touch edge to edge.
    const float w = Width * node->localScale().x * (left ? -1.0f : 1.0f);
    const Engine::Vector3 p = node->localPosition();
    const Engine::Vector3 swing{p.x + 1.5f * w, center.y, p.z};
    const Engine::Vector3 end{center.x + 0.5f * w, center.y, p.z};
    // The closing run lasts longer over a greater distance: 321 units give 0.05 + 321 / 242 *
    // 0.03, about 0.09 seconds.
    const float t2 = 0.05f + (end - swing).magnitude() / Width * 0.03f;
    Engine::Task<> step6 = Engine::DoLocalMove(node, swing, 0.3f).SetEase(curve).ToTask();
    co_await step6;
    Engine::Task<> step7 = Engine::DoLocalMove(transform(), end, t2).SetEase(Engine::Ease::InCubic).ToTask();
    co_await step7;
    co_await Engine::Tasks::NextFrame();
}

Engine::Task<> MahjongItem::PlayMergeHideAnim()
{
    if (canvas)
    {
        Engine::Task<> step8 = Engine::DoFade(canvas.Get(), 0, 0.1f).ToTask();
        co_await step8;
    }
    // The alpha stays at 0 here; Init sets it back to 1 when the tile is used again.
    gameObject()->SetActive(false);
}

// Stops movement where it is and restores no pose.
void MahjongItem::KillAllAnim()
{
    if (content)
        Engine::DoKill(content.Get());
    Engine::DoKill(transform());
}

Engine::Task<> MahjongItem::BackToOrigin()
{
    // No nudge is asked for here, because the kill below would stop it; SlideAwayFromLock adds it
    // afterwards, timed to the flight.
    if (IsSelected())
        PlaySelectAnim(false);
    VibrateHelper::TouchVibrate();
    if (content)
    {
        Engine::DoKill(content.Get());
        // Restores the full size in case the kill caught the content squeezed in a turn.
        Engine::DoScale(content.Get(), 1.0f, 0.05f);
    }
    SlideAwayFromLock(0.2f);
    Engine::Task<> step9 = Engine::DoMove(transform(), _originPosition, 0.2f).SetEase(Engine::Ease::OutQuad).ToTask();
    co_await step9;
}

} // namespace MainGame
