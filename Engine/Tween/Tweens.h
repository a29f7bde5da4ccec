// The tween manager: creates tweens, runs them in the Tweens phase of the frame (scaled tweens with
// Time::deltaTime, then unscaled ones with Time::unscaledDeltaTime) and finds them by target.
//
// Decisions:
// - Tweens run in creation order. A tween created during a frame before the Tweens phase first moves in that
//   frame; one created during the phase (from a callback) first moves in the next frame.
// - Killed tweens leave the run list at the end of the pass; handles keep them readable.
// - Kill/Complete by target affect top-level tweens only; tweens inside a sequence go with their sequence.
// - World::Reset drops every tween without running callbacks or waking awaiters (their owners are gone).
// Main thread only.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/Tweener.h"

#include <functional>
#include <memory>

namespace Engine
{

class Tweens
{
public:
    // Hooks the manager into the frame loop; idempotent, and done by every tween creation anyway.
    static void Init();

    template <class T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
    {
        return Play(std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), std::move(endValue), duration));
    }
    static Sequence NewSequence();
    // Registers a tween built by a shortcut and returns its handle.
    static Tween Play(std::shared_ptr<TweenCore> core);

    // Counts of tweens affected.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Live top-level tweens, playing or not.
    static int TotalActiveTweens();

    // One pass of the Tweens phase over the tweens of one clock.
    static void Update(float dt, bool unscaled);

private:
    template <class F>
    static int ForTarget(const Object* target, F&& action);
};

} // namespace Engine
