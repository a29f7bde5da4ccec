// The state machine shared by every tween and sequence; users hold it through the Tween / Sequence handles.
//
// Time model: an optional start delay (once, not per loop), then `loops` passes of `Duration()` seconds each
// (-1: endless). Restart loops replay from the start values; Yoyo loops play every odd pass backwards (the ease
// runs reversed in time). Start values are read when the tween first starts, after its delay, so chained tweens
// on one property pick up where the previous one ended.
// Callbacks, in order within one update: OnStart (first start only), OnUpdate, OnStepComplete (once per pass
// finished), OnComplete; OnKill once when the tween dies. Each runs guarded: a throwing callback is logged and
// the tween goes on. Any callback may kill, complete or create tweens; state is re-checked after each one.
// Liveness: a tween with a target or link whose object has been destroyed is killed at its next update before it
// can touch the object (top level), or skipped (inside a sequence). Killing clears every callback, so callbacks
// that capture their own tween's handle never keep it alive.
// Nested tweens (inside a sequence) are driven only by their sequence, by absolute local time.
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Engine
{

enum class LoopType
{
    Restart,
    Yoyo,
};

class TweenCore
{
public:
    virtual ~TweenCore() = default;

    // --- settings (callers go through the handles) ---
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    bool autoKill = true;
    Ref<Object> target;
    Ref<Object> link;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state ---
    bool active() const { return m_Active; }
    bool playing() const { return m_Playing; }
    bool started() const { return m_Started; }
    bool complete() const { return m_Complete; }
    bool nested() const { return m_Nested; }
    int completedLoops() const { return m_CompletedLoops; }
    // Seconds played since the delay ended, across loops.
    float elapsed() const { return m_Position; }

    // One pass.
    virtual float Duration() const = 0;
    // All passes plus the delay; infinity for endless loops.
    float FullDuration() const;

    // --- top-level control ---
    void Update(float dt);
    void SetPlaying(bool playing) { m_Playing = playing; }
    // Jumps to the end and completes (no effect on endless loops); a sequence skips its inner callbacks.
    void Complete();
    void Kill(bool complete = false);
    // Runs once when the tween completes or dies (right away if it already has); awaiters use this.
    void AddEndWaiter(std::function<void()> waiter);
    // Drops the tween without any callback or waiter (World::Reset).
    void Discard();

    // --- nesting, used by SequenceCore ---
    void MarkNested() { m_Nested = true; }
    void GotoNested(float localTime, bool forward, bool callbacks);
    void RewindNested();
    void KillNested();

protected:
    // Reads start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Applies loop pass `loopIndex` at `position` seconds into it (0..Duration()).
    virtual void Apply(int loopIndex, float position) = 0;
    virtual Ease DefaultEase() const;
    // Called after a rewind to the start (sequences reset their playhead).
    virtual void Rewound() {}
    // Nested tweens of a sequence die with it.
    virtual void OnKilled() {}

    // Eased progress 0..1 of pass `loopIndex` at `position`, reversed on the backward passes of a yoyo.
    float Progress(int loopIndex, float position) const;
    bool IsBackwardPass(int loopIndex) const { return loopType == LoopType::Yoyo && loopIndex % 2 == 1; }
    bool TargetDead() const;
    // Inner callbacks of sequences are off while completing and while a sequence is driven without callbacks.
    bool fireInternal() const { return m_FireInternal; }

private:
    bool LinkOrTargetDead() const;
    bool Start(bool callbacks);
    void GotoFull(float position, bool callbacks);
    void ApplyGuardingCallbacks(int loopIndex, float position, bool callbacks);
    void Fire(const std::function<void()>& callback);
    void RunEndWaiters();
    void ClearCallbacks();

    bool m_Active = true;
    bool m_Playing = true;
    bool m_Started = false;
    bool m_DelayDone = false;
    bool m_Complete = false;
    bool m_Nested = false;
    bool m_Completing = false;
    bool m_FireInternal = true;
    float m_ElapsedDelay = 0;
    float m_Position = 0;
    int m_CompletedLoops = 0;
    std::vector<std::function<void()>> m_EndWaiters;
};

} // namespace Engine
