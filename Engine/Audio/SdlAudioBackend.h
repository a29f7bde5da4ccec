// The real output: SDL_mixer on the default audio device (44.1 kHz stereo). Every sound, music included, is a
// decoded chunk on a mixer channel: one-shots and looping sources alike, so any number of sources can loop at
// once and each has its own volume. Channels grow on demand.
//
// A voice is a channel plus the serial of the play that started it; when SDL_mixer reuses a channel the old
// voice simply reads as ended. Nothing runs on the audio thread's callbacks: state is polled on the main thread.
#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <vector>

namespace Engine
{

class SdlAudioBackend final : public AudioBackend
{
public:
    // nullptr when no audio device opens (no sound card, no driver).
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    std::shared_ptr<ClipData> LoadClip(std::span<const std::byte> encoded, std::string& error) override;
    int Play(const std::shared_ptr<ClipData>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    bool IsPaused(int voice) override;
    bool Restart() override;
    void StopAll() override;

private:
    SdlAudioBackend() = default;
    static bool OpenDevice();
    // The channel of a live voice, or -1.
    int ChannelOf(int voice) const;

    std::vector<int> m_ChannelVoice; // voice id last started on each channel
    int m_NextVoice = 1;
    bool m_Open = true; // false after a failed Restart: nothing plays
};

} // namespace Engine
