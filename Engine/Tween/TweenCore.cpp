/*
 * Advances a tween through delay, start, passes, completion and death. Update serves top-level
 * tweens and GotoNested those inside a sequence; both start the tween on first use and then hand
 * an absolute position to GotoFull. GotoFull works out the pass, calls the subclass's Apply and
 * fires the callbacks. Since callbacks may kill the tween, m_Active is tested again after them.
 */
#include "Engine/Tween/TweenCore.h"

#include "Engine/Core/Guard.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
bool DeadRef(const Ref<Object>& ref)
{
    // A ref without a token was never set and does not count as dead; otherwise tweens with no
    // target or link would be killed at once.
    return ref.tokenId() != nullptr && !ref.alive();
}
} // namespace

float TweenCore::FullDuration() const
{
    if (loops < 0)
    {
        return std::numeric_limits<float>::infinity();
    }
    // A loop count of 0 plays as one pass. Delay 0.5 with three passes of 2 s gives 6.5.
    return delay + Duration() * static_cast<float>(std::max(loops, 1));
}

Ease TweenCore::DefaultEase() const
{
    return Ease::OutQuad;
}

bool TweenCore::TargetDead() const
{
    return DeadRef(target);
}

bool TweenCore::LinkOrTargetDead() const
{
    return DeadRef(link) || DeadRef(target);
}

float TweenCore::Progress(int loopIndex, float position) const
{
    const float d = Duration();
    // A zero-length pass counts as finished, so it yields the end value, or the start value on a
    // backward pass.
    float t = d > 0 ? std::clamp(position / d, 0.0f, 1.0f) : 1.0f;
    if (IsBackwardPass(loopIndex))
    {
        t = 1 - t;
    }
    if (curve)
    {
        // A curve takes precedence over the ease and is stretched to the pass: t = 0.5 on a curve
        // 2 long samples it at 1.
        return curve->Evaluate(t * curve->duration());
    }
    return Easing::Evaluate(ease == Ease::Unset ? DefaultEase() : ease, t);
}

void TweenCore::Fire(const std::function<void()>& callback)
{
    if (callback)
    {
        const auto copy = callback; // the callback may replace or clear itself
        InvokeGuarded(copy);
    }
}

bool TweenCore::Start(bool callbacks)
{
    m_Started = true;
    if (!Startup())
    {
        // Kill does nothing on a nested tween, so a failed one stays in its sequence and is
        // skipped by the target check in GotoNested.
        if (!m_Nested)
        {
            Kill(false);
        }
        return false;
    }
    if (callbacks)
    {
        Fire(onStart);
    }
    return m_Active;
}

void TweenCore::Update(float dt)
{
    if (!m_Active || !m_Playing || m_Complete || m_Nested)
    {
        return;
    }
    if (LinkOrTargetDead())
    {
        Kill(false);
        return;
    }
    if (!m_DelayDone)
    {
        m_ElapsedDelay += dt;
        if (m_ElapsedDelay < delay)
        {
            return;
        }
        // Time beyond the delay carries over into play: with delay 0.5, 0.45 already waited and a
        // step of 0.1, the tween starts 0.05 in.
        dt = m_ElapsedDelay - delay;
        m_DelayDone = true;
    }
    if (!m_Started && !Start(true))
    {
        return;
    }
    GotoFull(m_Position + dt, true);
    if (m_Active && m_Complete && autoKill)
    {
        Kill(false);
    }
}

void TweenCore::GotoFull(float position, bool callbacks)
{
    const float d = Duration();
    const bool endless = loops < 0;
    const int passes = std::max(loops, 1);
    int done = 0;
    int loopIndex = 0;
    float inPass = 0;
    if (d <= 0)
    {
        // An endless tween of zero length advances one pass per call, as its pass count cannot be
        // derived from time.
        done = endless ? m_CompletedLoops + 1 : passes;
        loopIndex = endless ? done - 1 : passes - 1;
        m_Position = 0;
    }
    else
    {
        const float total = endless ? std::numeric_limits<float>::infinity() : d * static_cast<float>(passes);
        m_Position = std::clamp(position, 0.0f, total);
        if (!endless && m_Position >= total)
        {
            // The exact end belongs to the last pass. Three passes of 2 s at position 6 give index
            // 2 at 2 s, where the division below would give index 3 at 0.
            done = passes;
            loopIndex = passes - 1;
            inPass = d;
        }
        else
        {
            // With passes of 2 s, position 4.5 gives two finished passes and 0.5 s into index 2.
            done = static_cast<int>(std::floor(m_Position / d));
            loopIndex = done;
            inPass = m_Position - static_cast<float>(done) * d;
        }
    }
    const bool finished = !endless && done >= passes;
    // Finish every pass crossed on the way, so each pass end is applied and reported before the next begins.
    for (int pass = m_CompletedLoops; pass < done - (finished ? 1 : 0) && m_Active; ++pass)
    {
        ApplyGuardingCallbacks(pass, d, callbacks);
        m_CompletedLoops = pass + 1;
        if (callbacks)
        {
            Fire(onStepComplete);
        }
    }
    if (!m_Active)
    {
        return;
    }
    // False when the last pass was already counted, so driving a finished tween to its end again
    // does not repeat OnStepComplete.
    const bool lastPassEnds = finished && m_CompletedLoops < done;
    m_CompletedLoops = done;
    ApplyGuardingCallbacks(loopIndex, inPass, callbacks);
    if (!callbacks || !m_Active)
    {
        m_Complete = finished;
        return;
    }
    Fire(onUpdate);
    if (lastPassEnds && m_Active)
    {
        Fire(onStepComplete);
    }
    if (finished && !m_Complete && m_Active)
    {
        // Set before the callback so that a Complete call made inside it returns at once.
        m_Complete = true;
        Fire(onComplete);
        RunEndWaiters();
    }
    // Moving back from the end clears the flag, which lets a nested tween complete again on the
    // sequence's next pass.
    m_Complete = finished;
}

void TweenCore::ApplyGuardingCallbacks(int loopIndex, float position, bool callbacks)
{
    m_FireInternal = callbacks && !m_Completing;
    Apply(loopIndex, position);
    m_FireInternal = true;
}

void TweenCore::Complete()
{
    if (!m_Active || m_Complete || loops < 0 || m_Nested)
    {
        return;
    }
    m_DelayDone = true;
    if (!m_Started && !Start(true))
    {
        return;
    }
    m_Completing = true;
    // GotoFull clamps this to the total length, so every remaining pass is still applied and
    // reported.
    GotoFull(std::numeric_limits<float>::max(), true);
    m_Completing = false;
    if (m_Active && autoKill)
    {
        Kill(false);
    }
}

void TweenCore::Kill(bool complete)
{
    if (!m_Active || m_Nested)
    {
        return;
    }
    if (complete)
    {
        Complete();
        // With autoKill on, Complete has already killed the tween, and carrying on would fire
        // OnKill twice.
        if (!m_Active)
        {
            return;
        }
    }
    // Cleared first so that a Kill from within OnKill or a waiter returns immediately.
    m_Active = false;
    OnKilled();
    Fire(onKill);
    RunEndWaiters();
    ClearCallbacks();
}

void TweenCore::KillNested()
{
    if (!m_Active)
    {
        return;
    }
    m_Active = false;
    OnKilled();
    RunEndWaiters();
    ClearCallbacks();
}

void TweenCore::Discard()
{
    m_Active = false;
    m_EndWaiters.clear();
    ClearCallbacks();
    OnKilled();
}

void TweenCore::AddEndWaiter(std::function<void()> waiter)
{
    // A completed tween that stays active may never reach another end, so a late waiter runs now
    // instead of being queued.
    if (!m_Active || m_Complete)
    {
        waiter();
        return;
    }
    m_EndWaiters.push_back(std::move(waiter));
}

void TweenCore::RunEndWaiters()
{
    // Taking the list out makes each waiter run once, although completion and the kill that
    // follows both call this.
    auto waiters = std::move(m_EndWaiters);
    m_EndWaiters.clear();
    for (auto& waiter : waiters)
    {
        InvokeGuarded(waiter);
    }
}

void TweenCore::ClearCallbacks()
{
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::GotoNested(float localTime, bool forward, bool callbacks)
{
    if (!m_Active)
    {
        return;
    }
    if (!m_Started)
    {
        // A backward move never starts a tween, so start values are not read while the playhead is
        // running in reverse.
        if (!forward || !Start(callbacks))
        {
            return;
        }
    }
    if (TargetDead())
    {
        return;
    }
    GotoFull(localTime, callbacks && forward);
}

void TweenCore::RewindNested()
{
    if (!m_Started || !m_Active)
    {
        return;
    }
    if (!TargetDead())
    {
        // Writes the start value back without callbacks. m_Started stays set, so the next pass
        // reuses the same start values and OnStart does not fire again.
        GotoFull(0, false);
    }
    Rewound();
}

} // namespace Engine
