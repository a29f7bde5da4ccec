/*
 * Keeps a time-sorted list of tween slots and callbacks and plays it by moving one playhead across
 * it. The building calls pass CanEdit and stretch the total length as they add. During playback
 * Apply finishes any passes that were crossed, then Sweep drives whatever lies between
 * m_PlayedTime and the new time. Rewind puts the children and the playhead back to the state
 * before a first pass.
 */
#include "Engine/Tween/SequenceCore.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"

#include <algorithm>

namespace Engine
{

bool SequenceCore::CanEdit() const
{
    if (!active() || started())
    {
        Debug::LogWarning("Tween: a sequence can only be built before it starts");
        return false;
    }
    return true;
}

void SequenceCore::Place(Item item)
{
    // upper_bound places an item after those with the same start, so items at equal times play in
    // the order they were added.
    const auto at = std::upper_bound(m_Items.begin(), m_Items.end(), item.start,
                                     [](float start, const Item& other) { return start < other.start; });
    m_Duration = std::max(m_Duration, item.end);
    m_Items.insert(at, std::move(item));
}

bool SequenceCore::Insert(float time, const std::shared_ptr<TweenCore>& tween)
{
    if (!CanEdit())
    {
        return false;
    }
    if (!tween || tween.get() == this || !tween->active() || tween->nested() || tween->started())
    {
        Debug::LogWarning("Tween: only a live tween that has not started and is in no sequence can be added");
        return false;
    }
    if (tween->loops < 0)
    {
        Debug::LogWarning("Tween: endless loops are not allowed inside a sequence; playing one pass");
        tween->loops = 1;
    }
    tween->MarkNested();
    // Join reuses the requested time, not the delayed start, so a joined tween counts its own
    // delay from the same point.
    m_LastInsert = time;
    // GotoNested ignores the delay, so it is moved into the slot's start. Inserted at 1 with delay
    // 0.5 and two passes of 2 s, a tween occupies 1.5 to 5.5.
    const float start = time + tween->delay;
    Place({start, start + tween->FullDuration() - tween->delay, tween, nullptr});
    return true;
}

bool SequenceCore::AppendInterval(float interval)
{
    if (!CanEdit())
    {
        return false;
    }
    m_LastInsert = m_Duration;
    m_Duration += std::max(interval, 0.0f);
    return true;
}

bool SequenceCore::InsertCallback(float time, std::function<void()> callback)
{
    if (!CanEdit())
    {
        return false;
    }
    m_LastInsert = time;
    Place({time, time, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::Startup()
{
    return !TargetDead();
}

float SequenceCore::SequenceTime(int loopIndex, float position) const
{
    // Eases that overshoot, such as OutBack, are cut off here so the playhead stays on the
    // timeline.
    return std::clamp(Progress(loopIndex, position) * m_Duration, 0.0f, m_Duration);
}

void SequenceCore::Apply(int loopIndex, float position)
{
    if (loopIndex < m_PlayedLoop)
    {
        // Driven back across passes (a nested sequence inside a yoyo): replay silently from the start.
        Rewind();
    }
    while (m_PlayedLoop < loopIndex && active())
    {
        const float passEnd = IsBackwardPass(m_PlayedLoop) ? 0 : m_Duration;
        Sweep(m_PlayedTime, passEnd);
        ++m_PlayedLoop;
        if (loopType == LoopType::Restart)
        {
            // Rewind zeroes m_PlayedLoop, so the pass count is put back afterwards. The playhead
            // stays at -1, which lets callbacks at time 0 fire again.
            const int pass = m_PlayedLoop;
            Rewind();
            m_PlayedLoop = pass;
        }
        else
        {
            m_PlayedTime = passEnd;
        }
    }
    if (active())
    {
        const float to = SequenceTime(loopIndex, position);
        Sweep(m_PlayedTime, to);
        m_PlayedTime = to;
    }
}

void SequenceCore::Sweep(float from, float to)
{
    const bool callbacks = fireInternal();
    if (to >= from)
    {
        for (size_t i = 0; i < m_Items.size() && active(); ++i)
        {
            const Item item = m_Items[i]; // a callback may not edit the list, but keep the tween alive regardless
            if (item.tween)
            {
                // A slot from 1 to 3 swept from 0.5 to 5 is driven to local time 2, its end; a
                // forward sweep starting at 3 or later skips it.
                if (to >= item.start && from < item.end)
                {
                    item.tween->GotoNested(std::min(to, item.end) - item.start, true, callbacks);
                }
            }
            else if (callbacks && item.callback && from < item.start && item.start <= to)
            {
                InvokeGuarded(item.callback);
            }
        }
        return;
    }
    for (size_t i = m_Items.size(); i-- > 0 && active();)
    {
        const Item item = m_Items[i];
        if (item.tween)
        {
            if (from > item.start && to < item.end)
            {
                item.tween->GotoNested(std::max(to, item.start) - item.start, false, false);
            }
        }
        else if (callbacks && item.callback && to <= item.start && item.start < from)
        {
            InvokeGuarded(item.callback);
        }
    }
}

void SequenceCore::Rewind()
{
    // Later items are rewound first, so when several tweens share a property the earliest one
    // writes its start value last.
    for (size_t i = m_Items.size(); i-- > 0;)
    {
        if (m_Items[i].tween)
        {
            m_Items[i].tween->RewindNested();
        }
    }
    m_PlayedLoop = 0;
    m_PlayedTime = -1;
}

void SequenceCore::Rewound()
{
    m_PlayedLoop = 0;
    m_PlayedTime = -1;
}

void SequenceCore::OnKilled()
{
    // The list is detached first because KillNested runs end waiters, whose code may reach this
    // sequence again.
    auto items = std::move(m_Items);
    m_Items.clear();
    for (Item& item : items)
    {
        if (item.tween)
        {
            item.tween->KillNested();
        }
    }
}

} // namespace Engine
