// Handles to tweens. A handle shares the tween with the tween manager, so it stays safe to use after the tween
// has died: every control then does nothing and every query reports an inactive tween. An empty handle
// (default-constructed) behaves the same. Setters return the handle for chaining:
//     DoScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Settings that shape the timeline (delay, loops, duration) must be set before the tween starts or joins a
// sequence; ease, callbacks and update mode may change at any time.
// ToTask() is the awaitable completion: it finishes when the tween completes or is killed (at once for a dead or
// empty handle); when World::Reset drops the tween the task ends cancelled.
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Math/AnimationCurve.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenCore.h"

#include <functional>
#include <memory>
#include <utility>

namespace Engine
{

template <class Self>
class BasicTween
{
public:
    BasicTween() = default;

    // The handle refers to a tween (alive or not).
    bool valid() const { return m_Core != nullptr; }
    // Not killed (a completed tween that is not auto-killed stays active).
    bool IsActive() const { return m_Core && m_Core->active(); }
    bool IsPlaying() const { return IsActive() && m_Core->playing() && !m_Core->complete(); }
    bool IsComplete() const { return m_Core && m_Core->complete(); }
    float Duration() const { return m_Core ? m_Core->Duration() : 0.0f; }
    float Elapsed() const { return m_Core ? m_Core->elapsed() : 0.0f; }
    int CompletedLoops() const { return m_Core ? m_Core->completedLoops() : 0; }

    Self& SetEase(Ease ease)
    {
        return Set(
            [&](TweenCore& c)
            {
                c.ease = ease;
                c.curve.reset();
            });
    }
    Self& SetEase(const AnimationCurve& curve)
    {
        return Set([&](TweenCore& c) { c.curve = std::make_shared<const AnimationCurve>(curve); });
    }
    Self& SetDelay(float seconds)
    {
        return Set([&](TweenCore& c) { c.delay = seconds; });
    }
    // loops: passes to play, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart)
    {
        return Set(
            [&](TweenCore& c)
            {
                c.loops = loops;
                c.loopType = type;
            });
    }
    // true: runs on unscaled (real frame) time, ignoring Time::timeScale.
    Self& SetUpdate(bool unscaledTime)
    {
        return Set([&](TweenCore& c) { c.unscaled = unscaledTime; });
    }
    Self& SetAutoKill(bool autoKill)
    {
        return Set([&](TweenCore& c) { c.autoKill = autoKill; });
    }
    // The object Tweens::Kill(target) and Tweens::Complete(target) find it by; a destroyed target kills it.
    Self& SetTarget(Ref<Object> target)
    {
        return Set([&](TweenCore& c) { c.target = std::move(target); });
    }
    // The tween dies with this object (checked before every step).
    Self& SetLink(Ref<Object> link)
    {
        return Set([&](TweenCore& c) { c.link = std::move(link); });
    }

    Self& OnStart(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self& OnStepComplete(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    Self& OnComplete(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onComplete = std::move(f); });
    }
    Self& OnKill(std::function<void()> f)
    {
        return Set([&](TweenCore& c) { c.onKill = std::move(f); });
    }

    void Pause() const
    {
        if (m_Core)
            m_Core->SetPlaying(false);
    }
    void Play() const
    {
        if (m_Core)
            m_Core->SetPlaying(true);
    }
    void Complete() const
    {
        if (m_Core)
            m_Core->Complete();
    }
    void Kill(bool complete = false) const
    {
        if (m_Core)
            m_Core->Kill(complete);
    }

    Task<> ToTask() const
    {
        if (!m_Core)
            return Task<>();
        TaskCompletionSource<> source;
        m_Core->AddEndWaiter([source]() mutable { source.TrySetResult(); });
        return source.task();
    }

    const std::shared_ptr<TweenCore>& core() const { return m_Core; }

protected:
    explicit BasicTween(std::shared_ptr<TweenCore> core) : m_Core(std::move(core)) {}

    template <class F>
    Self& Set(F&& apply)
    {
        if (m_Core)
            apply(*m_Core);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<TweenCore> m_Core;
};

class Tween : public BasicTween<Tween>
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : BasicTween(std::move(core)) {}
};

} // namespace Engine
