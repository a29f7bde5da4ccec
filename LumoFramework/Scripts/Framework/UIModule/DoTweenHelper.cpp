/*
 * Builds the tweens behind the UI's text, scale, movement, scroll and timer effects. Most helpers
 * configure an engine shortcut, while text, scrolling, plain floats and timers drive their own
 * getter and setter pairs. State those lambdas need lives in shared pointers or Refs, since the
 * tween outlasts the call that created it. The from-to variants apply the start value at once and
 * then tween from there.
 */
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"

#include "Engine/Core/Ref.h"
#include "Engine/Render/Unicode.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "LumoFramework/Scripts/Tools/Math/BezierHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Lumo
{
using Engine::Ease;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

namespace
{
// A tween whose only job is its duration.
Tween Timer(float duration)
{
    // Both lambdas share this float, which must survive after the function returns. Its value from
    // 0 to 1 serves no purpose beyond giving the tween something to change.
    auto progress = std::make_shared<float>(0.0f);
    return Tweens::To<float>([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1, duration);
}

// A tween of one float of `target` through its accessors; it never touches the target once destroyed.
template <class T>
Tween Property(T* target, float (T::*get)() const, void (T::*set)(float), float endValue, float duration)
{
    // The Ref is checked on each access: a destroyed target reads as 0 and writes are skipped.
    const Engine::Ref<T> ref(target);
    return Tweens::To<float>(
               [ref, get]
               {
                   const T* t = ref.Get();
                   return t ? (t->*get)() : 0.0f;
               },
               [ref, set](float value)
               {
                   if (T* t = ref.Get())
                   {
                       (t->*set)(value);
                   }
               },
               endValue, duration)
        .SetTarget(Engine::Ref<Engine::Object>(target));
}

// Byte offsets where the first 1, 2, ... code points of `text` end.
std::vector<size_t> CodePointEnds(const std::string& text)
{
    // For "aéb" in UTF-8 the ends are 1, 3 and 4, because the second character takes two bytes.
    // The vector's size is therefore the number of code points.
    std::vector<size_t> ends;
    for (size_t pos = 0; pos < text.size();)
    {
        // DecodeNext moves pos past the code point it reads, which is what advances the loop.
        Engine::Render::Unicode::DecodeNext(text, pos);
        ends.push_back(pos);
    }
    return ends;
}

void LinkTo(Tween& tween, Engine::GameObject* link)
{
    // Without a link the tween is left as it is, tied to no object.
    if (link && link->IsAlive())
    {
        tween.SetLink(link);
    }
}
} // namespace

Tween DoTweenHelper::DoText(Engine::Text* label, const std::string& context, float speed)
{
    if (!label || context.empty())
    {
        return Tween();
    }
    label->SetText("");
    // The text and its offsets are copied into shared storage, so the caller's string may go away
    // while the tween runs. The offsets are computed once instead of on every step.
    auto text = std::make_shared<const std::string>(context);
    auto ends = std::make_shared<const std::vector<size_t>>(CodePointEnds(context));
    const int length = static_cast<int>(ends->size());
    const Engine::Ref<Engine::Text> ref(label);
    return Tweens::To<int>([] { return 0; },
                           [ref, text, ends, length](int shown)
                           {
                               Engine::Text* t = ref.Get();
                               if (!t)
                               {
                                   return;
                               }
                               // An overshooting ease may step outside 0..length.
                               const int n = std::clamp(shown, 0, length);
                               // With ends 1, 3 and 4, n = 2 takes the first 3 bytes. Zero is
                               // handled apart because there is no entry before the first. Ten
                               // characters at a speed of 0.05 take half a second in total.
                               t->SetText(text->substr(0, n == 0 ? 0 : (*ends)[static_cast<size_t>(n) - 1]));
                           },
                           length, static_cast<float>(length) * speed)
        .SetTarget(Engine::Ref<Engine::Object>(label));
}

Tween DoTweenHelper::DoBreathAlpha(Engine::Image* img, float dstValue, float duration, int loop)
{
    // The end colour copies the current one and changes only alpha, so the colour tween leaves the
    // other channels where they are. The image must not be null here.
    Engine::Color end = img->color();
    end.a = dstValue;
    return Engine::DoColor(img, end, duration).SetLoops(loop, Engine::LoopType::Yoyo);
}

Tween DoTweenHelper::DoBreathScale(Engine::Transform* target, float dstValue, float duration, int loop)
{
    return Engine::DoScale(target, dstValue, duration).SetLoops(loop, Engine::LoopType::Yoyo);
}

Tween DoTweenHelper::DoScale(Engine::Transform* target, float dstValue, float duration)
{
    return Engine::DoScale(target, dstValue, duration);
}

Tween DoTweenHelper::DoScaleFromTo(Engine::Transform* target, float orgValue, float dstValue, float duration)
{
    // The start scale is visible immediately, even before the tween's first step.
    target->SetLocalScale({orgValue, orgValue, orgValue});
    return DoScale(target, dstValue, duration);
}

Tween DoTweenHelper::DoPopAnim(Engine::Transform* target, bool show, float duration, Callback callback)
{
    if (show)
    {
        target->SetLocalScale({0.5f, 0.5f, 0.5f});
        return Engine::DoScale(target, 1.0f, duration).SetEase(Ease::OutBack).OnComplete(std::move(callback));
    }
    // The callback belongs to this tween, so it still runs although the caller receives an empty
    // handle.
    Engine::DoScale(target, 0.3f, 0.33f).SetEase(Ease::InBack).OnComplete(std::move(callback));
    return Tween();
}

Tween DoTweenHelper::DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate)
{
    // The setter writes the shared value and OnUpdate passes it on, so onUpdate sees the eased
    // number of that step. An empty onUpdate is allowed.
    auto value = std::make_shared<float>(from);
    return Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, to, duration)
        .OnUpdate(
            [value, onUpdate = std::move(onUpdate)]
            {
                if (onUpdate)
                {
                    onUpdate(*value);
                }
            });
}

Tween DoTweenHelper::DoMoveTo(Engine::Transform* target, Vector3 pos, float time)
{
    return Engine::DoMove(target, pos, time);
}

Tween DoTweenHelper::DoMoveFromTo(Engine::Transform* target, Vector3 from, Vector3 to, float time)
{
    target->SetPosition(from);
    return DoMoveTo(target, to, time);
}

Tween DoTweenHelper::DoLocalMoveFromTo(Engine::Transform* target, Vector3 from, Vector3 to, float time)
{
    target->SetLocalPosition(from);
    return Engine::DoLocalMove(target, to, time);
}

Tween DoTweenHelper::DoScrollHorizontal(Engine::ScrollRect* target, float endValue, float duration)
{
    return Property(target, &Engine::ScrollRect::horizontalNormalizedPosition,
                    &Engine::ScrollRect::SetHorizontalNormalizedPosition, endValue, duration);
}

Tween DoTweenHelper::DoScrollVertical(Engine::ScrollRect* target, float endValue, float duration)
{
    return Property(target, &Engine::ScrollRect::verticalNormalizedPosition,
                    &Engine::ScrollRect::SetVerticalNormalizedPosition, endValue, duration);
}

Engine::Sequence DoTweenHelper::DoSequence()
{
    return Tweens::NewSequence();
}

Engine::Sequence DoTweenHelper::DoBezierMove(Engine::Transform* target, Vector3 starPos, Vector3 p1, Vector3 p2,
                                             Vector3 endPos, int segment, float delay, float time, float delta)
{
    auto sequence = Tweens::NewSequence();
    const auto points = BezierHelper::Get3OrderPoints(starPos, p1, p2, endPos, segment);
    for (size_t k = 0; k < points.size(); ++k)
    {
        // Each later step is shorter by delta. With time 1, segment 4 and delta 0.05, the first
        // four steps last 0.25, 0.2, 0.15 and 0.1 seconds, so the whole move takes less than time.
        // A delta of 0 gives equal steps.
        const float step = time / static_cast<float>(segment) - static_cast<float>(k) * delta;
        sequence.Append(Engine::DoMove(target, points[k], step).SetEase(Ease::Linear));
    }
    return sequence.SetDelay(delay);
}

Engine::Sequence DoTweenHelper::DoBezierMove(Engine::Transform* target, Vector3 starPos, Vector3 endPos, int segment,
                                             float delay, float time, float delta)
{
    // From (0, 0) to (8, 40) the control points are (4, 5) and (8, 24): the path starts flat and
    // then climbs steeply at the end's x. Both control points keep the start's z.
    const float dx = endPos.x - starPos.x;
    const float dy = endPos.y - starPos.y;
    const Vector3 p1(starPos.x + 0.5f * dx, starPos.y + 0.125f * dy, starPos.z);
    const Vector3 p2(starPos.x + dx, starPos.y + 3 * dy / 5, starPos.z);
    return DoBezierMove(target, starPos, p1, p2, endPos, segment, delay, time, delta);
}

Tween DoTweenHelper::Delay(float time, Callback call, Engine::GameObject* link)
{
    Tween timer = Timer(time).OnComplete(std::move(call));
    LinkTo(timer, link);
    return timer;
}

Tween DoTweenHelper::AddTimer(int loop, float intervalTime, Callback call, Engine::GameObject* link, bool isImmeExecute)
{
    // This call comes on top of the loops: loop = 3 with isImmeExecute runs the callback four
    // times. It happens before the timer exists, so the caller has no handle yet.
    if (isImmeExecute && call)
    {
        call();
    }
    // OnStepComplete fires at the end of each loop, whereas OnComplete would fire once after the
    // last.
    Tween timer = Timer(intervalTime).SetUpdate(true).SetLoops(loop, Engine::LoopType::Restart).OnStepComplete(call);
    LinkTo(timer, link);
    return timer;
}

} // namespace Lumo
