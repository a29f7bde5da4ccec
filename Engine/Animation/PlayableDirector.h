// Plays a timeline (a KeyframeClip: keyed properties on child paths and timed method calls) on its object tree.
// Play() starts from the beginning (or resumes after Pause); time advances in Update with the game's scaled time.
// At the end: Hold keeps the last frame and stays playing, Loop replays (events again on every pass), None
// evaluates the last frame, fires the end's events, stops, rewinds to 0 and raises `stopped`.
// Stop() also rewinds and raises `stopped`. Events whose time a frame passes are all called, in time order.
// Track and event paths start at `bindingRoot` when it is set (a timeline that animates its screen's other nodes),
// else at the director's own object.
#pragma once

#include "Engine/Animation/KeyframeClip.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

enum class DirectorWrapMode
{
    Hold,
    Loop,
    None,
};
ENGINE_ENUM(DirectorWrapMode, Hold, Loop, None)

enum class PlayState
{
    Paused,
    Playing,
};

class PlayableDirector final : public MonoBehaviour
{
    ENGINE_COMPONENT(PlayableDirector, playableAsset, playOnAwake, extrapolationMode, bindingRoot)

public:
    Ref<KeyframeClip> playableAsset;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    Ref<Transform> bindingRoot;

    Event<PlayableDirector&> stopped;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    PlayState state() const { return m_State; }
    double time() const { return m_Time; }
    // Moves the playhead and shows that frame, calling no events.
    void SetTime(double time);
    double duration() const;
    void Evaluate();
    // Advances a playing director by `seconds`; Update calls it.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void FireEvents(float to);
    GameObject& BoundRoot() const;

    PlayState m_State = PlayState::Paused;
    double m_Time = 0;
    float m_EventTime = -1;
};

} // namespace Engine
