/*
 * Builds each tween from a getter that reads the current value and a setter that writes the new
 * one.
 */
#include "Engine/UI/UITweenShortcuts.h"

#include "Engine/Tween/PropertyTween.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{

Tween DoFade(Graphic* target, float endValue, float duration)
{
    return detail::PropertyTween<float>(
        target, [](const Graphic& g) { return g.color().a; },
        [](Graphic& g, float a)
        {
            // The colour is read again at each step and only alpha replaced, so red, green and
            // blue changed meanwhile are kept. DoColor writes all four channels, so running both
            // on one graphic makes them compete for alpha.
            Color c = g.color();
            c.a = a;
            g.SetColor(c);
        },
        endValue, duration);
}

Tween DoColor(Graphic* target, Color endValue, float duration)
{
    return detail::PropertyTween<Color>(
        target, [](const Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.SetColor(c); }, endValue,
        duration);
}

Tween DoFade(CanvasGroup* target, float endValue, float duration)
{
    return detail::PropertyTween<float>(
        target, [](const CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); },
        endValue, duration);
}

} // namespace Engine
