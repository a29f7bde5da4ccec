/*
 * Moves a playhead along a clip and, for each step, applies the clip's properties at the new time
 * and then calls the events passed on the way. Two positions are kept: the time shown and the time
 * up to which events have been called. Seeking moves both together, while rewinding puts the event
 * position at -1, ahead of an event at time 0.
 */
#include "Engine/Animation/PlayableDirector.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Engine
{

void PlayableDirector::Awake()
{
    if (playOnAwake)
    {
        Play();
    }
}

void PlayableDirector::Update()
{
    Advance(Time::deltaTime());
}

double PlayableDirector::duration() const
{
    const KeyframeClip* asset = playableAsset.Get();
    return asset ? asset->duration() : 0.0;
}

void PlayableDirector::Play()
{
    if (m_State == PlayState::Playing)
    {
        return;
    }
    // The first frame is applied at once instead of waiting for the next Update; its events wait
    // for Advance.
    m_State = PlayState::Playing;
    Evaluate();
}

void PlayableDirector::Pause()
{
    m_State = PlayState::Paused;
}

void PlayableDirector::Resume()
{
    m_State = PlayState::Playing;
}

void PlayableDirector::Stop()
{
    // State and both positions are reset before the handlers run, so a handler that calls Play
    // starts from 0.
    m_State = PlayState::Paused;
    m_Time = 0;
    m_EventTime = -1;
    InvokeGuarded([&] { stopped.Invoke(*this); });
}

void PlayableDirector::SetTime(double time)
{
    m_Time = std::clamp(time, 0.0, duration());
    // Moving the event position along keeps the skipped stretch from being called on the next
    // Advance.
    m_EventTime = static_cast<float>(m_Time);
    Evaluate();
}

void PlayableDirector::Evaluate()
{
    if (const KeyframeClip* asset = playableAsset.Get())
    {
        asset->Evaluate(BoundRoot(), static_cast<float>(m_Time));
    }
}

GameObject& PlayableDirector::BoundRoot() const
{
    const Transform* root = bindingRoot.Get();
    return root ? *root->gameObject() : *gameObject();
}

void PlayableDirector::FireEvents(float to)
{
    const float from = m_EventTime;
    // The new position is stored before any event runs, so a seek or stop made by an event is not
    // overwritten afterwards.
    m_EventTime = to;
    if (const KeyframeClip* asset = playableAsset.Get())
    {
        asset->FireEvents(BoundRoot(), from, to);
    }
}

void PlayableDirector::Advance(float seconds)
{
    const Ref<PlayableDirector> self(this); // an event may destroy the director
    const Ref<KeyframeClip> asset = playableAsset;
    if (m_State != PlayState::Playing || !asset || seconds <= 0)
    {
        return;
    }
    const double end = asset->duration();
    m_Time += seconds;
    // A clip of zero length must not enter the loop below, since subtracting 0 would never end it.
    if (extrapolationMode == DirectorWrapMode::Loop && end > 0)
    {
        // One step can cross several ends. With a length of 2, a time of 1.5 and a step of 1,
        // events up to 2 are called, the time becomes 0.5, and the code after the loop calls the
        // new pass's events up to 0.5.
        while (m_Time >= end)
        {
            FireEvents(static_cast<float>(end));
            if (!self || m_State != PlayState::Playing)
            {
                return;
            }
            m_Time -= end;
            m_EventTime = -1;
        }
    }
    const bool finished = m_Time >= end && extrapolationMode != DirectorWrapMode::Loop;
    m_Time = std::min(m_Time, end);
    Evaluate();
    FireEvents(static_cast<float>(m_Time));
    // The events just called may have destroyed, paused or stopped the director, so each condition
    // is checked again before stopping.
    if (self && finished && extrapolationMode == DirectorWrapMode::None && m_State == PlayState::Playing)
    {
        Stop();
    }
}

} // namespace Engine
