// The audio output behind AudioSource: the SDL_mixer device or the null backend that only keeps time.
//
// A backend decodes clips into its own data (ClipData) and plays them on voices. A voice is a small integer
// handle (never reused, 0 = none); asking about a voice that has ended or was never made is harmless. Voices
// do not own their clip: destroying a clip's data stops its voices, so freeing an asset never leaves a voice
// reading freed samples. Playback runs at the clip's own rate (pitch is not applied by any backend).
// Main thread only.
#pragma once

#include "Engine/Audio/AudioFileInfo.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class ClipData
{
public:
    explicit ClipData(const AudioFileInfo& info) : m_Info(info) {}
    virtual ~ClipData() = default;
    const AudioFileInfo& info() const { return m_Info; }

private:
    AudioFileInfo m_Info;
};

class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    // Decoded clip, or nullptr with `error` set.
    virtual std::shared_ptr<ClipData> LoadClip(std::span<const std::byte> encoded, std::string& error) = 0;
    // Starts the clip from its beginning at `volume` (0..1); 0 when it cannot play.
    virtual int Play(const std::shared_ptr<ClipData>& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Sounding now: started, not paused, not stopped, not past the end of a non-looping clip.
    virtual bool IsPlaying(int voice) = 0;
    virtual bool IsPaused(int voice) = 0;
    // Silences every voice and reopens the output device; false when the device cannot be reopened.
    virtual bool Restart() = 0;
    virtual void StopAll() = 0;
};

} // namespace Engine
