// The skeletal-animation stand-in of the UI: plays named animations of a SkeletonData on numbered tracks.
//
// Track rules (as the runtime the game was written for):
// - SetAnimation(track, name, loop) replaces what the track plays now (End for the old entry, Start for the new)
//   and drops its queue; AddAnimation queues an entry to start `delay` seconds after the previous one started
//   (delay <= 0: when the previous one has played one full pass, plus delay). On an empty track it just starts.
// - Complete fires every time an entry finishes a pass: once for a non-looping entry, which then holds its last
//   pose until replaced, and after every pass of a looping one.
// - Time runs in Update with the game's scaled delta times timeScale. Events run guarded: a throwing handler is
//   logged (and skips the handlers after it on that event) and the animation goes on.
// - An unknown animation name logs an error and returns no entry.
// Bone positions come from track 0's current entry (see SkeletonData).
// Drawing: a UI graphic (hierarchy order, masks, groups) showing a procedural glow rather than the skeleton's art:
// four quads meeting in the rect's centre, bright there in color() and fading to clear at the edges, pulsing once
// per pass of track 0's animation (full at the start of a pass, dimmest and smallest half-way; a finished
// non-looping entry rests at full). Nothing is drawn without skeleton data.
#pragma once

#include "Engine/Animation/SkeletonData.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Graphic.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct TrackEntry
{
    int trackIndex = 0;
    std::string animationName;
    float duration = 0;
    bool loop = false;
    float delay = 0;     // queued entries: seconds after the previous entry started
    float trackTime = 0; // seconds played
    int completions = 0;
};

class SkeletonGraphic final : public Graphic
{
    ENGINE_COMPONENT_DERIVED(SkeletonGraphic, Graphic, skeletonData, startingAnimation, startingLoop, timeScale)

public:
    using Entry = std::shared_ptr<TrackEntry>;

    Ref<SkeletonData> skeletonData;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;

    Event<const TrackEntry&> Start;
    Event<const TrackEntry&> Complete;
    Event<const TrackEntry&> End;

    Entry SetAnimation(int track, std::string_view name, bool loop);
    Entry AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    Entry GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    // Advances every track; Update calls it with the frame's time.
    void Advance(float seconds);

    bool HasBone(std::string_view bone) const;
    // In the graphic's local space (its transform's units), from track 0's current pose.
    Vector2 GetBonePosition(std::string_view bone) const;
    // Where track 0 is in its current pass, 0..1 (0 without an entry; 1 once a non-looping entry has finished).
    float PassProgress() const;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect) override;

private:
    struct Track
    {
        Entry current;
        std::deque<Entry> queue;
    };

    Entry MakeEntry(int track, std::string_view name, bool loop, float delay) const;
    Track& TrackAt(int track);
    void Begin(Track& track, Entry entry, float overflow);
    void AdvanceTrack(Track& track, float seconds);
    void Fire(Event<const TrackEntry&>& event, const Entry& entry);

    std::vector<Track> m_Tracks;
};

} // namespace Engine
