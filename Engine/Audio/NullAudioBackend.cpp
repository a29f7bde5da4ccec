/*
 * Simulates playback by arithmetic on a clock: a voice stores when its clip began, and each query
 * compares that with the current time. Nothing runs in the background, so ended voices stay in the
 * map until the next Play removes them, and every query has to test for the end itself.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include <utility>

namespace Engine
{

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : m_Clock(std::move(clock)) {}

std::shared_ptr<ClipData> NullAudioBackend::LoadClip(std::span<const std::byte> encoded, std::string& error)
{
    const auto info = ReadAudioFileInfo(encoded);
    if (!info)
    {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    return std::make_shared<ClipData>(*info);
}

// A 2-second voice started at 10 is finished from 12 on. Looping and paused voices do not run out,
// but any voice ends once its clip data is gone, which the weak pointer reveals.
bool NullAudioBackend::Finished(const Voice& voice, double now) const
{
    if (voice.clip.expired() || voice.length <= 0)
    {
        return true;
    }
    return !voice.loop && !voice.paused && now - voice.startedAt >= voice.length;
}

void NullAudioBackend::PruneFinished()
{
    const double now = m_Clock();
    std::erase_if(m_Voices, [&](const auto& entry) { return Finished(entry.second, now); });
}

int NullAudioBackend::Play(const std::shared_ptr<ClipData>& clip, bool loop, float volume)
{
    PruneFinished();
    // A clip without length would be over at once, so it gets no voice.
    if (!clip || clip->info().length() <= 0)
    {
        return 0;
    }
    const int id = m_NextVoice++;
    Voice& voice = m_Voices[id];
    voice.clip = clip;
    voice.length = clip->info().length();
    voice.startedAt = m_Clock();
    voice.loop = loop;
    voice.volume = volume;
    return id;
}

void NullAudioBackend::Stop(int voice)
{
    m_Voices.erase(voice);
}

void NullAudioBackend::SetPaused(int id, bool paused)
{
    const auto it = m_Voices.find(id);
    // Repeating the current state must change nothing: a second pause would move pausedAt and lose
    // the position, a second resume would shift the start again.
    if (it == m_Voices.end() || it->second.paused == paused || Finished(it->second, m_Clock()))
    {
        return;
    }
    Voice& voice = it->second;
    const double now = m_Clock();
    if (paused)
    {
        voice.pausedAt = now;
    }
    else
    {
        // Moves the start by the time spent paused: started at 10, paused at 13 and resumed at 18,
        // it becomes 15, so the position is still 3.
        voice.startedAt += now - voice.pausedAt;
    }
    voice.paused = paused;
}

void NullAudioBackend::SetVolume(int id, float volume)
{
    if (const auto it = m_Voices.find(id); it != m_Voices.end())
    {
        it->second.volume = volume;
    }
}

float NullAudioBackend::VolumeOf(int id) const
{
    const auto it = m_Voices.find(id);
    return it == m_Voices.end() ? -1.0f : it->second.volume;
}

bool NullAudioBackend::IsPlaying(int id)
{
    const auto it = m_Voices.find(id);
    return it != m_Voices.end() && !it->second.paused && !Finished(it->second, m_Clock());
}

bool NullAudioBackend::IsPaused(int id)
{
    const auto it = m_Voices.find(id);
    // Time cannot end a paused voice, so only the loss of its clip is checked.
    return it != m_Voices.end() && it->second.paused && !it->second.clip.expired();
}

bool NullAudioBackend::Restart()
{
    StopAll();
    return true;
}

void NullAudioBackend::StopAll()
{
    m_Voices.clear();
}

} // namespace Engine
