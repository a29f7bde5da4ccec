/*
 * Builds tweens for transforms from a few shared recipes: a whole-value property tween, a one-axis
 * property tween, a rotation run as a 0 to 1 progress, and a shake. The private templates hold the
 * recipes and take the accessors as parameters; the public functions pick a getter and setter pair
 * and a recipe, or forward to an overload. Start values are not read here: the accessors travel
 * with the tween, which reads the component when it starts. Rotations and shakes are registered
 * through Tweens and then tied to the component with SetTarget, which is how DoKill finds them.
 */
#include "Engine/Tween/TweenShortcuts.h"

#include "Engine/Tween/PropertyTween.h"
#include "Engine/Tween/ShakeTweener.h"
#include "Engine/Tween/Tweens.h"

#include <cmath>
#include <memory>
#include <utility>

namespace Engine
{
namespace
{
using detail::GuardedAccess;
using detail::PropertyTween;

// Tweens one axis of a vector the component reads and writes whole, leaving the other axes as they are then.
template <class C, class V, class Get, class Set>
Tween Axis(C* target, Get get, Set set, float V::*axis, float endValue, float duration)
{
    return PropertyTween<float>(
        target, [get, axis](const C& c) { return get(c).*axis; },
        [get, set, axis](C& c, float value)
        {
            // Reads the vector again at each step instead of keeping the one from the start, so an
            // x tween and a y tween can run on the same component: each writes back what the other
            // last set.
            V v = get(c);
            v.*axis = value;
            set(c, v);
        },
        endValue, duration);
}

// Brings an angle into the range above -180 up to and including 180. 350 becomes -10, -190 becomes
// 170, and -180 becomes 180, so a half turn goes the positive way.
float WrapDegrees(float angle)
{
    // fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so one
    // correction of 360 is enough below.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180)
    {
        angle -= 360;
    }
    else if (angle <= -180)
    {
        angle += 360;
    }
    return angle;
}

// Rotation as a 0..1 progress, so the shortest path can be worked out from the angles read at the start.
template <class Get, class Set>
Tween Rotation(Transform* target, Get get, Set set, Vector3 endEuler, float duration)
{
    struct Path
    {
        Vector3 from;
        Vector3 to;
    };
    // The getter fills the path and the setter reads it. They are separate closures that get
    // copied into std::function objects, so the path is shared by pointer; captured by value, the
    // setter would keep its own unfilled copy.
    const auto path = std::make_shared<Path>();
    const Ref<Transform> ref(target);
    // Runs when the tween starts, so the path begins at the rotation of that moment and not at the
    // one when the shortcut was called.
    auto getter = [ref, get, path, endEuler]()
    {
        if (const Transform* t = ref.Get())
        {
            path->from = get(*t);
            const Vector3 delta = endEuler - path->from;
            // The end is the start plus the wrapped difference, not endEuler itself. From 350 to
            // 10 the difference is -340, which wraps to 20, so the axis runs from 350 to 370 and
            // turns 20 degrees, not 340 backwards.
            path->to = path->from + Vector3(WrapDegrees(delta.x), WrapDegrees(delta.y), WrapDegrees(delta.z));
        }
        // The animated value is the progress, which starts at 0 and ends at the 1 passed to
        // Tweens::To; the angles stay in the path.
        return 0.0f;
    };
    auto setter = [ref, set, path](float progress)
    {
        // The closures hold a Ref and look the transform up at each use, so a step after its
        // destruction writes nothing.
        if (Transform* t = ref.Get())
        {
            set(*t, Vector3::LerpUnclamped(path->from, path->to, progress));
        }
    };
    // Tweens::To knows just the two closures, so the target must be set here for lookups by
    // component to match this tween.
    return Tweens::To<float>(getter, setter, 1.0f, duration).SetTarget(Ref<Object>(target));
}

// Shakes work on Vector3 whatever the component stores, so a caller with another vector type
// passes accessors that convert.
template <class C, class Get, class Set>
Tween Shake(C* target, Get get, Set set, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    auto [getter, setter] = GuardedAccess<Vector3>(target, get, set);
    return Tweens::Play(
               std::make_shared<ShakeTweener>(getter, setter, duration, strength, vibrato, randomness, fadeOut))
        .SetTarget(Ref<Object>(target));
}

// Captureless accessor pairs, shared so that a move, an axis tween and a shake of the same
// property read and write it the same way. Each setter must write the property its getter reads,
// or a tween would start from an unrelated value.
const auto kPosition = [](const Transform& t) { return t.position(); };
const auto kSetPosition = [](Transform& t, Vector3 v) { t.SetPosition(v); };
const auto kLocalPosition = [](const Transform& t) { return t.localPosition(); };
const auto kSetLocalPosition = [](Transform& t, Vector3 v) { t.SetLocalPosition(v); };
const auto kScale = [](const Transform& t) { return t.localScale(); };
const auto kSetScale = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };
const auto kLocalEuler = [](const Transform& t) { return t.localEulerAngles(); };
const auto kSetLocalEuler = [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); };
const auto kAnchored = [](const RectTransform& t) { return t.anchoredPosition(); };
const auto kSetAnchored = [](RectTransform& t, Vector2 v) { t.SetAnchoredPosition(v); };
} // namespace

Tween DoMove(Transform* target, Vector3 endValue, float duration)
{
    return PropertyTween<Vector3>(target, kPosition, kSetPosition, endValue, duration);
}

Tween DoLocalMove(Transform* target, Vector3 endValue, float duration)
{
    return PropertyTween<Vector3>(target, kLocalPosition, kSetLocalPosition, endValue, duration);
}

Tween DoLocalMoveX(Transform* target, float endValue, float duration)
{
    return Axis(target, kLocalPosition, kSetLocalPosition, &Vector3::x, endValue, duration);
}

Tween DoLocalMoveY(Transform* target, float endValue, float duration)
{
    return Axis(target, kLocalPosition, kSetLocalPosition, &Vector3::y, endValue, duration);
}

Tween DoAnchorPos(RectTransform* target, Vector2 endValue, float duration)
{
    return PropertyTween<Vector2>(target, kAnchored, kSetAnchored, endValue, duration);
}

Tween DoAnchorPosX(RectTransform* target, float endValue, float duration)
{
    return Axis(target, kAnchored, kSetAnchored, &Vector2::x, endValue, duration);
}

Tween DoAnchorPosY(RectTransform* target, float endValue, float duration)
{
    return Axis(target, kAnchored, kSetAnchored, &Vector2::y, endValue, duration);
}

// Uniform scale: the one value becomes the end of all three axes, while each axis still starts
// from its own current scale.
Tween DoScale(Transform* target, float endValue, float duration)
{
    return DoScale(target, Vector3(endValue, endValue, endValue), duration);
}

Tween DoScale(Transform* target, Vector3 endValue, float duration)
{
    return PropertyTween<Vector3>(target, kScale, kSetScale, endValue, duration);
}

Tween DoScaleX(Transform* target, float endValue, float duration)
{
    return Axis(target, kScale, kSetScale, &Vector3::x, endValue, duration);
}

Tween DoScaleY(Transform* target, float endValue, float duration)
{
    return Axis(target, kScale, kSetScale, &Vector3::y, endValue, duration);
}

// Works on the world angles, while DoLocalRotate uses those relative to the parent; the
// shortest-way handling is the same.
Tween DoRotate(Transform* target, Vector3 endEuler, float duration)
{
    return Rotation(
        target, [](const Transform& t) { return t.eulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetEulerAngles(v); }, endEuler, duration);
}

Tween DoLocalRotate(Transform* target, Vector3 endEuler, float duration)
{
    return Rotation(target, kLocalEuler, kSetLocalEuler, endEuler, duration);
}

Tween DoSizeDelta(RectTransform* target, Vector2 endValue, float duration)
{
    return PropertyTween<Vector2>(
        target, [](const RectTransform& t) { return t.sizeDelta(); },
        [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); }, endValue, duration);
}

// Shakes the local position, so the object keeps following a parent that moves meanwhile.
Tween DoShakePosition(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    return Shake(target, kLocalPosition, kSetLocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

Tween DoShakePosition(Transform* target, float duration, float strength, int vibrato, float randomness, bool fadeOut)
{
    return DoShakePosition(target, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween DoShakeAnchorPos(RectTransform* target, float duration, Vector2 strength, int vibrato, float randomness,
                       bool fadeOut)
{
    // The anchored position is widened to Vector3 for the shake and narrowed again when written.
    return Shake(
        target, [](const RectTransform& t) { return Vector3(t.anchoredPosition()); },
        [](RectTransform& t, Vector3 v) { t.SetAnchoredPosition(v); }, duration, Vector3(strength), vibrato, randomness,
        fadeOut);
}

// Feeds the Euler angles to the shake as a plain vector, without the per-axis wrapping that
// Rotation does.
Tween DoShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    return Shake(target, kLocalEuler, kSetLocalEuler, duration, strength, vibrato, randomness, fadeOut);
}

Tween DoShakeScale(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    return Shake(target, kScale, kSetScale, duration, strength, vibrato, randomness, fadeOut);
}

int DoKill(const Object* target, bool complete)
{
    return Tweens::Kill(target, complete);
}

} // namespace Engine
