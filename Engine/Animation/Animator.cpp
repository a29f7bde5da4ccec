/*
 * Moves a clip time forward, poses the object tree at that time, then fires the events passed
 * since the last step.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Core/Time.h"

#include <cmath>

namespace Engine
{

void Animator::Play()
{
    m_Time = 0;
    m_EventTime = -1;
    if (const KeyframeClip* c = clip.Get())
    {
        c->Evaluate(*gameObject(), 0);
    }
}

bool Animator::isPlaying() const
{
    const KeyframeClip* c = clip.Get();
    // A looping clip has no end, so it counts as playing whatever its time.
    return c && isActiveAndEnabled() && (c->loop() || m_Time < c->duration());
}

void Animator::Update()
{
    Advance(Time::deltaTime() * speed);
}

void Animator::Advance(float seconds)
{
    const Ref<KeyframeClip> playing = clip;
    const Ref<Animator> self(this); // an event may destroy this animator
    if (!playing || seconds <= 0)
    {
        return;
    }
    const float duration = playing->duration();
    m_Time += seconds;
    if (playing->loop() && duration > 0)
    {
        // Finish each pass crossed (events included) before wrapping, so a long frame skips no event.
        while (m_Time >= duration)
        {
            // With duration 1 and time going from 0.9 to 2.2, this fires (0.9, 1], then a full
            // pass, and leaves 0.2 to evaluate below.
            playing->FireEvents(*gameObject(), m_EventTime, duration);
            if (!self || !playing || clip != playing)
            {
                return;
            }
            m_Time -= duration;
            m_EventTime = -1;
        }
    }
    else
    {
        m_Time = std::min(m_Time, duration);
    }
    playing->Evaluate(*gameObject(), m_Time);
    const float from = m_EventTime;
    // Stored before firing, because an event may destroy this animator or call Play, whose reset
    // must not be overwritten.
    m_EventTime = m_Time;
    playing->FireEvents(*gameObject(), from, m_Time);
}

} // namespace Engine
