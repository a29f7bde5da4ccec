// Plays one KeyframeClip on its object tree: from the start every time it is enabled (the object activated or the
// component switched on), advancing in Update with the game's scaled time times `speed`. A looping clip replays
// from the start (its events fire on every pass); a non-looping one holds its last frame, its events fired once.
// Switching the animator off freezes the tree where it is.
#pragma once

#include "Engine/Animation/KeyframeClip.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class Animator final : public MonoBehaviour
{
    ENGINE_COMPONENT(Animator, clip, speed)

public:
    Ref<KeyframeClip> clip;
    float speed = 1;

    // Restarts the clip from its first frame.
    void Play();
    float time() const { return m_Time; }
    bool isPlaying() const;
    // Advances by `seconds` of clip time; Update calls it.
    void Advance(float seconds);

protected:
    void OnEnable() override { Play(); }
    void Update() override;

private:
    float m_Time = 0;
    float m_EventTime = -1; // clip time up to which events have fired (-1: none yet, so events at 0 fire)
};

} // namespace Engine
