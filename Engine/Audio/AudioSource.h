// A component that plays clips through the current audio backend.
//
// One main voice (Play: the source's clip, looping or not) and any number of one-shots (PlayOneShot: fire and
// forget, overlapping, never looping). `isPlaying` is true while the main voice or any one-shot sounds; a paused
// source is not playing. Play() on a paused source resumes it rather than restarting.
// Volume and mute apply at once to every voice of the source; `loop` and a new clip apply at the next Play (the
// device cannot change a playing voice's looping), and setting a different clip stops the main voice.
// `pitch` is kept for callers but playback always runs at the clip's own rate.
// A source that is disabled, deactivated or destroyed stops all its voices; playing it then only logs a warning.
#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Engine
{

class AudioSource final : public Behaviour
{
public:
    AudioSource() = default;

    Ref<AudioClip> clip() const { return m_Clip; }
    void SetClip(Ref<AudioClip> clip);
    bool loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    float volume() const { return m_Volume; }
    void SetVolume(float volume);
    float pitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool mute() const { return m_Mute; }
    void SetMute(bool mute);

    void Play();
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

    // Backend voice of the main clip (0 when none), for tests and diagnostics.
    int mainVoice() const { return m_Voice; }

private:
    struct OneShot
    {
        int voice;
        float scale;
    };

    void HandleEnabledChanged() override;
    void HandleDeactivated() override;
    void HandleDestroying() override;

    bool CanPlay() const;
    float Level(float scale) const { return m_Mute ? 0.0f : m_Volume * scale; }
    void ApplyVolume();
    void PruneOneShots();

    Ref<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
    int m_Voice = 0;
    std::vector<OneShot> m_OneShots;
};

} // namespace Engine
