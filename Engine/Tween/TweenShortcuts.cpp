#include "Engine/Tween/TweenShortcuts.h"

#include "Engine/Tween/ShakeTweener.h"
#include "Engine/Tween/Tweens.h"

#include <cmath>
#include <memory>

namespace Engine
{
namespace
{
// Tweens one value of a component reached through two of its members; never touches a destroyed component.
template <class T, class C, class Get, class Set>
Tween Property(C* target, Get get, Set set, T endValue, float duration)
{
    const Ref<C> ref(target);
    auto getter = [ref, get]() -> T
    {
        const C* c = ref.Get();
        return c ? get(*c) : T{};
    };
    auto setter = [ref, set](T value)
    {
        if (C* c = ref.Get())
        {
            set(*c, value);
        }
    };
    return Tweens::To<T>(getter, setter, endValue, duration).SetTarget(Ref<Object>(target));
}

float WrapDegrees(float angle)
{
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
    const auto path = std::make_shared<Path>();
    const Ref<Transform> ref(target);
    auto getter = [ref, get, path, endEuler]()
    {
        if (const Transform* t = ref.Get())
        {
            path->from = get(*t);
            const Vector3 delta = endEuler - path->from;
            path->to = path->from + Vector3(WrapDegrees(delta.x), WrapDegrees(delta.y), WrapDegrees(delta.z));
        }
        return 0.0f;
    };
    auto setter = [ref, set, path](float progress)
    {
        if (Transform* t = ref.Get())
        {
            set(*t, Vector3::LerpUnclamped(path->from, path->to, progress));
        }
    };
    return Tweens::To<float>(getter, setter, 1.0f, duration).SetTarget(Ref<Object>(target));
}

template <class C, class Get, class Set>
Tween Shake(C* target, Get get, Set set, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut)
{
    const Ref<C> ref(target);
    auto getter = [ref, get]()
    {
        const C* c = ref.Get();
        return c ? get(*c) : Vector3::zero();
    };
    auto setter = [ref, set](Vector3 value)
    {
        if (C* c = ref.Get())
        {
            set(*c, value);
        }
    };
    return Tweens::Play(
               std::make_shared<ShakeTweener>(getter, setter, duration, strength, vibrato, randomness, fadeOut))
        .SetTarget(Ref<Object>(target));
}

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
    return Property<Vector3>(target, kPosition, kSetPosition, endValue, duration);
}

Tween DoLocalMove(Transform* target, Vector3 endValue, float duration)
{
    return Property<Vector3>(target, kLocalPosition, kSetLocalPosition, endValue, duration);
}

Tween DoLocalMoveX(Transform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const Transform& t) { return t.localPosition().x; },
        [](Transform& t, float x)
        {
            Vector3 p = t.localPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        endValue, duration);
}

Tween DoLocalMoveY(Transform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const Transform& t) { return t.localPosition().y; },
        [](Transform& t, float y)
        {
            Vector3 p = t.localPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        endValue, duration);
}

Tween DoAnchorPos(RectTransform* target, Vector2 endValue, float duration)
{
    return Property<Vector2>(target, kAnchored, kSetAnchored, endValue, duration);
}

Tween DoAnchorPosX(RectTransform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const RectTransform& t) { return t.anchoredPosition().x; },
        [](RectTransform& t, float x) {
            t.SetAnchoredPosition({x, t.anchoredPosition().y});
        },
        endValue, duration);
}

Tween DoAnchorPosY(RectTransform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const RectTransform& t) { return t.anchoredPosition().y; },
        [](RectTransform& t, float y) {
            t.SetAnchoredPosition({t.anchoredPosition().x, y});
        },
        endValue, duration);
}

Tween DoScale(Transform* target, float endValue, float duration)
{
    return DoScale(target, Vector3(endValue, endValue, endValue), duration);
}

Tween DoScale(Transform* target, Vector3 endValue, float duration)
{
    return Property<Vector3>(target, kScale, kSetScale, endValue, duration);
}

Tween DoScaleX(Transform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const Transform& t) { return t.localScale().x; },
        [](Transform& t, float x)
        {
            Vector3 s = t.localScale();
            s.x = x;
            t.SetLocalScale(s);
        },
        endValue, duration);
}

Tween DoScaleY(Transform* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const Transform& t) { return t.localScale().y; },
        [](Transform& t, float y)
        {
            Vector3 s = t.localScale();
            s.y = y;
            t.SetLocalScale(s);
        },
        endValue, duration);
}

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
    return Property<Vector2>(
        target, [](const RectTransform& t) { return t.sizeDelta(); },
        [](RectTransform& t, Vector2 v) { t.SetSizeDelta(v); }, endValue, duration);
}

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
    return Shake(
        target, [](const RectTransform& t) { return Vector3(t.anchoredPosition()); },
        [](RectTransform& t, Vector3 v) { t.SetAnchoredPosition(v); }, duration, Vector3(strength), vibrato, randomness,
        fadeOut);
}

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
