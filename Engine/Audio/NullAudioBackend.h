// The backend for headless runs and tests: nothing is heard, but every voice keeps time against a clock (the
// engine's unscaled frame time, which the host feeds with real time and tests step exactly), so `isPlaying`
// holds for exactly the clip's length. Clip data is only the file's header facts.
#pragma once

#include "Engine/Audio/AudioBackend.h"

#include <functional>
#include <map>

namespace Engine
{

class NullAudioBackend final : public AudioBackend
{
public:
    explicit NullAudioBackend(std::function<double()> clock);

    const char* name() const override { return "null"; }
    std::shared_ptr<ClipData> LoadClip(std::span<const std::byte> encoded, std::string& error) override;
    int Play(const std::shared_ptr<ClipData>& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) override;
    bool IsPaused(int voice) override;
    bool Restart() override;
    void StopAll() override;

    // The level a voice would be heard at (source volume, mute and one-shot scale applied); -1 for no voice.
    float VolumeOf(int voice) const;

private:
    struct Voice
    {
        std::weak_ptr<ClipData> clip;
        double length = 0;
        double startedAt = 0; // clock time at which the clip's position 0 was (moved forward by pauses)
        double pausedAt = 0;
        bool paused = false;
        bool loop = false;
        float volume = 1;
    };

    bool Finished(const Voice& voice, double now) const;
    void PruneFinished();

    std::function<double()> m_Clock;
    std::map<int, Voice> m_Voices;
    int m_NextVoice = 1;
};

} // namespace Engine
