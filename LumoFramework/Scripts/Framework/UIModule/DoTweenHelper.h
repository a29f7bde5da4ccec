// One-call animations over the engine's tween library. Each shortcut builds one tween or sequence, starts it at
// once and returns its handle, so callers can add easing, callbacks or await it. Tweens run on scaled game time
// with the library's default ease (OutQuad) unless noted, and die when complete.
// Handles stay safe after a tween has died, so the timers of Delay and AddTimer need no recycling rules: a caller
// that keeps one merely holds an inactive handle.
// Tweens of a component (text, image, scroll view) have it as their target: they die with it, untouched.
// DoText counts characters as code points, so a step never writes half of a multi-byte character.
#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"

#include <functional>
#include <string>

namespace Lumo
{

class DoTweenHelper
{
public:
    using Callback = std::function<void()>;

    // Typewriter: clears `label`, then shows one more character of `context` every `speed` seconds (with the default
    // ease). No tween when `label` is missing or `context` is empty.
    static Engine::Tween DoText(Engine::Text* label, const std::string& context, float speed);
    // The image's alpha to `dstValue` and back, `loop` times (-1: endlessly).
    static Engine::Tween DoBreathAlpha(Engine::Image* img, float dstValue, float duration, int loop = -1);
    // Uniform scale to `dstValue` and back, `loop` times (-1: endlessly).
    static Engine::Tween DoBreathScale(Engine::Transform* target, float dstValue, float duration, int loop = -1);
    static Engine::Tween DoScale(Engine::Transform* target, float dstValue, float duration);
    static Engine::Tween DoScaleFromTo(Engine::Transform* target, float orgValue, float dstValue, float duration);
    // show: from scale 0.5 to 1 with a back-out overshoot; hide: to 0.3 over a fixed 0.33 s with back-in, and no
    // handle is returned. `callback` runs when the tween completes.
    static Engine::Tween DoPopAnim(Engine::Transform* target, bool show, float duration, Callback callback);
    static Engine::Tween DoFloat(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Engine::Tween DoMoveTo(Engine::Transform* target, Engine::Vector3 pos, float time);
    static Engine::Tween DoMoveFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to, float time);
    static Engine::Tween DoLocalMoveFromTo(Engine::Transform* target, Engine::Vector3 from, Engine::Vector3 to,
                                           float time);
    // The scroll view's normalised position on one axis, from where it is when the tween starts.
    static Engine::Tween DoScrollHorizontal(Engine::ScrollRect* target, float endValue, float duration);
    static Engine::Tween DoScrollVertical(Engine::ScrollRect* target, float endValue, float duration);
    static Engine::Sequence DoSequence();
    // Linear world moves through `segment` samples of the cubic curve; step k lasts time / segment - k * delta.
    static Engine::Sequence DoBezierMove(Engine::Transform* target, Engine::Vector3 starPos, Engine::Vector3 p1,
                                         Engine::Vector3 p2, Engine::Vector3 endPos, int segment, float delay,
                                         float time, float delta);
    // The same with control points derived from the two ends.
    static Engine::Sequence DoBezierMove(Engine::Transform* target, Engine::Vector3 starPos, Engine::Vector3 endPos,
                                         int segment, float delay, float time, float delta);
    // `call` after `time` seconds of game time; never when `link` is destroyed first.
    static Engine::Tween Delay(float time, Callback call, Engine::GameObject* link = nullptr);
    // `call` after every `intervalTime` seconds of real time, `loop` times (-1: endlessly), plus once at once when
    // `isImmeExecute`.
    static Engine::Tween AddTimer(int loop, float intervalTime, Callback call, Engine::GameObject* link = nullptr,
                                  bool isImmeExecute = true);
};

} // namespace Lumo
