#include "Engine/UI/UITweenShortcuts.h"

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{

namespace
{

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
            set(*c, value);
    };
    return Tweens::To<T>(getter, setter, endValue, duration).SetTarget(Ref<Object>(target));
}

} // namespace

Tween DoFade(Graphic* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, float a)
        {
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        endValue, duration);
}

Tween DoColor(Graphic* target, Color endValue, float duration)
{
    return Property<Color>(
        target, [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, endValue,
        duration);
}

Tween DoFade(CanvasGroup* target, float endValue, float duration)
{
    return Property<float>(
        target, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        endValue, duration);
}

} // namespace Engine
