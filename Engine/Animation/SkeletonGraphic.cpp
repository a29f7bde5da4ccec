/*
 * Plays named animations on numbered tracks and raises events as they start, complete and end, but
 * draws a pulsing glow in place of a skeleton. Each track has a current entry and a queue;
 * advancing adds time to the current entry, announces finished passes and hands over to the next
 * entry once its delay is reached. Only track 0 affects the glow and the bone positions. Event
 * handlers may change tracks, so the code takes entries out or compares them again around each
 * event.
 */
#include "Engine/Animation/SkeletonGraphic.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

void SkeletonGraphic::Awake()
{
    if (!startingAnimation.empty())
    {
        SetAnimation(0, startingAnimation, startingLoop);
    }
}

void SkeletonGraphic::Update()
{
    // With a timeScale of 0 or below the tracks stand still, since AdvanceTrack ignores such
    // steps; they do not run backwards.
    Advance(Time::deltaTime() * timeScale);
}

SkeletonGraphic::Entry SkeletonGraphic::MakeEntry(int track, std::string_view name, bool loop, float delay) const
{
    const SkeletonData* data = skeletonData.Get();
    const SkeletonAnimation* animation = data ? data->FindAnimation(name) : nullptr;
    // A negative track is refused here too, so callers may pass the index to TrackAt once they
    // hold an entry.
    if (!animation || track < 0)
    {
        Debug::LogError("SkeletonGraphic " + this->name() + ": no animation \"" + std::string(name) + "\"" +
                        (data ? " in " + data->name() : std::string(" (no skeleton data)")));
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    // Name and duration are copied into the entry, so its timing does not depend on the data after
    // this point.
    entry->animationName = animation->name;
    entry->duration = animation->duration;
    entry->loop = loop;
    entry->delay = delay;
    return entry;
}

SkeletonGraphic::Track& SkeletonGraphic::TrackAt(int track)
{
    if (static_cast<int>(m_Tracks.size()) <= track)
    {
        // Using track 3 first also creates tracks 0 to 2, without a current entry.
        m_Tracks.resize(static_cast<size_t>(track) + 1);
    }
    return m_Tracks[static_cast<size_t>(track)];
}

void SkeletonGraphic::Fire(Event<const TrackEntry&>& event, const Entry& entry)
{
    const auto keep = entry; // a handler may replace the entry on its track
    InvokeGuarded([&] { event.Invoke(*keep); });
}

void SkeletonGraphic::Begin(Track& track, Entry entry, float overflow)
{
    if (track.current)
    {
        // The old entry is moved out first, so a handler of End finds the track without a current
        // entry.
        const Entry old = std::move(track.current);
        Fire(End, old);
    }
    track.current = std::move(entry);
    Fire(Start, track.current);
    if (overflow > 0)
    {
        // The new entry receives the time left over from the step. This can in turn start the
        // entry after it, so a long step runs through several short animations.
        AdvanceTrack(track, overflow);
    }
}

SkeletonGraphic::Entry SkeletonGraphic::SetAnimation(int track, std::string_view name, bool loop)
{
    Entry entry = MakeEntry(track, name, loop, 0);
    if (entry)
    {
        Track& t = TrackAt(track);
        // The queue is emptied before the events of Begin, so anything a handler queues is kept.
        t.queue.clear();
        Begin(t, entry, 0);
    }
    return entry;
}

SkeletonGraphic::Entry SkeletonGraphic::AddAnimation(int track, std::string_view name, bool loop, float delay)
{
    Entry entry = MakeEntry(track, name, loop, delay);
    if (!entry)
    {
        return nullptr;
    }
    Track& t = TrackAt(track);
    // Delays count on the clock of the entry that will play just before this one: the last queued,
    // or else the current.
    const Entry& previous = t.queue.empty() ? t.current : t.queue.back();
    if (!previous)
    {
        // With nothing to wait for, the entry starts at once and its delay has no effect.
        Begin(t, entry, 0);
        return entry;
    }
    if (delay <= 0)
    {
        // A delay of 0 or less counts from the end of the previous entry's first pass: with a
        // duration of 2, a delay of 0 gives 2 and -0.5 gives 1.5. A positive delay counts from
        // that entry's start.
        entry->delay = previous->duration + delay;
    }
    t.queue.push_back(entry);
    return entry;
}

SkeletonGraphic::Entry SkeletonGraphic::GetCurrent(int track) const
{
    return track >= 0 && track < static_cast<int>(m_Tracks.size()) ? m_Tracks[static_cast<size_t>(track)].current
                                                                   : nullptr;
}

void SkeletonGraphic::ClearTrack(int track)
{
    if (track < 0 || track >= static_cast<int>(m_Tracks.size()))
    {
        return;
    }
    Track& t = m_Tracks[static_cast<size_t>(track)];
    t.queue.clear();
    if (t.current)
    {
        const Entry old = std::move(t.current);
        Fire(End, old);
    }
}

void SkeletonGraphic::ClearTracks()
{
    for (int i = 0; i < static_cast<int>(m_Tracks.size()); ++i)
    {
        ClearTrack(i);
    }
}

void SkeletonGraphic::Advance(float seconds)
{
    for (size_t i = 0; i < m_Tracks.size(); ++i)
    {
        AdvanceTrack(m_Tracks[i], seconds);
    }
}

void SkeletonGraphic::AdvanceTrack(Track& track, float seconds)
{
    // This copy keeps the entry alive through the events and shows, by comparison with
    // track.current, whether a handler replaced it.
    const Entry entry = track.current;
    if (!entry || seconds <= 0)
    {
        return;
    }
    const float before = entry->trackTime;
    // The time keeps growing past the duration even without looping, so a queued delay longer than
    // the animation is still reached.
    entry->trackTime += seconds;
    if (entry->duration <= 0)
    {
        // A zero-length animation completes at once, and a looping one once per frame.
        if (entry->loop || entry->completions == 0)
        {
            ++entry->completions;
            Fire(Complete, entry);
        }
    }
    else
    {
        // Counts whole passes since the start: time 2.5 with duration 1 gives 2. The loop
        // announces those not yet announced, so a long step raises Complete several times, and it
        // stops when a handler changes the current entry.
        const int passes = static_cast<int>(std::floor(entry->trackTime / entry->duration));
        const int due = entry->loop ? passes : std::min(passes, 1);
        while (entry->completions < due && track.current == entry)
        {
            ++entry->completions;
            Fire(Complete, entry);
        }
    }
    if (track.current == entry && !track.queue.empty() && entry->trackTime >= track.queue.front()->delay)
    {
        Entry next = track.queue.front();
        track.queue.pop_front();
        // Only time from this step is passed on. Going from 1.9 to 2.2 with a delay of 2 leaves
        // 0.2. If the delay had passed before the step, as when queued late, before is the larger
        // and the new entry gets just the step.
        const float overflow = entry->trackTime - std::max(next->delay, before);
        Begin(track, std::move(next), overflow);
    }
}

bool SkeletonGraphic::HasBone(std::string_view bone) const
{
    const SkeletonData* data = skeletonData.Get();
    return data && data->FindBone(bone) >= 0;
}

float SkeletonGraphic::PassProgress() const
{
    const Entry current = GetCurrent(0);
    if (!current || current->duration <= 0)
    {
        return 0;
    }
    if (current->loop)
    {
        // At time 2.5 with duration 2, a looping entry is at 0.25; one that does not loop stays at
        // 1.
        return std::fmod(current->trackTime, current->duration) / current->duration;
    }
    return std::min(current->trackTime / current->duration, 1.0f);
}

void SkeletonGraphic::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    if (!skeletonData)
    {
        return;
    }
    // 1 at the start (and end) of a pass, 0 half-way.
    const float pulse = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * PassProgress());
    const Vector2 centre = rect.center();
    // The glow's half size varies from 0.4 to 0.5 of the rectangle, so for a width of 100 it
    // reaches 40 to 50 units from the centre.
    const Vector2 half = rect.size() * (0.5f * (0.8f + 0.2f * pulse));
    Color bright = color();
    bright.a *= 0.6f + 0.4f * pulse;
    // The outer colour differs only in alpha, so the glow fades out without changing hue.
    Color clear = bright;
    clear.a = 0;
    // One quad per quarter, corners in the order bottom-left, top-left, top-right, bottom-right.
    for (const Vector2 dir : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)})
    {
        const Vector2 corner = centre + Vector2(dir.x * half.x, dir.y * half.y);
        // Sorting the coordinates keeps the same corner order in all four quarters, whichever side
        // of the centre they lie on.
        const float x0 = std::min(centre.x, corner.x), x1 = std::max(centre.x, corner.x);
        const float y0 = std::min(centre.y, corner.y), y1 = std::max(centre.y, corner.y);
        Render::Quad quad;
        quad.position = {Vector2(x0, y0), Vector2(x0, y1), Vector2(x1, y1), Vector2(x1, y0)};
        quad.color.fill(clear);
        for (int i = 0; i < 4; ++i)
        {
            // The inner corner carries the centre's own coordinates unchanged, so comparing for
            // equality finds it.
            if (quad.position[i] == centre)
            {
                quad.color[i] = bright;
            }
        }
        quads.push_back(quad);
    }
}

Vector2 SkeletonGraphic::GetBonePosition(std::string_view bone) const
{
    const SkeletonData* data = skeletonData.Get();
    if (!data)
    {
        return Vector2::zero();
    }
    const Entry current = GetCurrent(0);
    // The animation is looked up by name in the present data; if it is not there, the bones are at
    // rest.
    const SkeletonAnimation* animation = current ? data->FindAnimation(current->animationName) : nullptr;
    float time = current ? current->trackTime : 0;
    if (current && current->duration > 0)
    {
        // Brings the growing track time into one pass: a loop wraps around, anything else holds
        // its last key.
        time = current->loop ? std::fmod(time, current->duration) : std::min(time, current->duration);
    }
    return data->BonePosition(data->FindBone(bone), animation, time);
}

} // namespace Engine
