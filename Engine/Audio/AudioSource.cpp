/*
 * Keeps voice handles for one main clip and a list of one-shots, and turns each request into
 * backend calls on them. Handles may outlive their sound, because the backend ignores ended voices
 * and voice 0; that is why most methods call it without checking. Disabling, deactivating and
 * destroying all end in Stop.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Debug.h"

#include <algorithm>

namespace Engine
{

void AudioSource::SetClip(Ref<AudioClip> clip)
{
    // Setting the same clip again must not cut off the sound that is playing.
    if (clip == m_Clip)
    {
        return;
    }
    AudioDevice::backend().Stop(m_Voice);
    m_Voice = 0;
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ApplyVolume();
}

// Each one-shot keeps its own scale, so its level can be worked out afresh: volume 0.5 with scale
// 0.5 gives 0.25, and mute gives 0 without losing either number.
void AudioSource::ApplyVolume()
{
    AudioBackend& backend = AudioDevice::backend();
    backend.SetVolume(m_Voice, Level(1.0f));
    for (const OneShot& shot : m_OneShots)
    {
        backend.SetVolume(shot.voice, Level(shot.scale));
    }
}

bool AudioSource::CanPlay() const
{
    if (!isActiveAndEnabled())
    {
        Debug::LogWarning("Can not play a disabled audio source");
        return false;
    }
    return true;
}

void AudioSource::Play()
{
    if (!CanPlay())
    {
        return;
    }
    AudioBackend& backend = AudioDevice::backend();
    // Resuming goes through UnPause, so one-shots paused along with the main voice continue too.
    if (backend.IsPaused(m_Voice))
    {
        UnPause();
        return;
    }
    // A main voice that still sounds is cut and started over, so the source never has two.
    backend.Stop(m_Voice);
    m_Voice = 0;
    if (const AudioClip* clip = m_Clip.Get())
    {
        m_Voice = backend.Play(clip->data(), m_Loop, Level(1.0f));
    }
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale)
{
    if (!CanPlay())
    {
        return;
    }
    const AudioClip* played = clip.Get();
    if (!played)
    {
        Debug::LogWarning("PlayOneShot was called with a null AudioClip");
        return;
    }
    // Ended one-shots are dropped only here and in Stop, which keeps the list from growing with
    // every sound played.
    PruneOneShots();
    // Voice 0 means the backend could not play the clip, and there is nothing to track.
    if (const int voice = AudioDevice::backend().Play(played->data(), false, Level(volumeScale)))
    {
        m_OneShots.push_back({voice, volumeScale});
    }
}

void AudioSource::PruneOneShots()
{
    AudioBackend& backend = AudioDevice::backend();
    // A paused voice does not count as playing, so it needs its own test; without it a paused
    // one-shot would be forgotten and could not be resumed.
    std::erase_if(m_OneShots,
                  [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice) && !backend.IsPaused(shot.voice); });
}

void AudioSource::Stop()
{
    AudioBackend& backend = AudioDevice::backend();
    backend.Stop(m_Voice);
    m_Voice = 0;
    for (const OneShot& shot : m_OneShots)
    {
        backend.Stop(shot.voice);
    }
    m_OneShots.clear();
}

void AudioSource::Pause()
{
    AudioBackend& backend = AudioDevice::backend();
    backend.SetPaused(m_Voice, true);
    for (const OneShot& shot : m_OneShots)
    {
        backend.SetPaused(shot.voice, true);
    }
}

void AudioSource::UnPause()
{
    AudioBackend& backend = AudioDevice::backend();
    backend.SetPaused(m_Voice, false);
    for (const OneShot& shot : m_OneShots)
    {
        backend.SetPaused(shot.voice, false);
    }
}

bool AudioSource::isPlaying() const
{
    AudioBackend& backend = AudioDevice::backend();
    return backend.IsPlaying(m_Voice) ||
           std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [&](const OneShot& shot) { return backend.IsPlaying(shot.voice); });
}

void AudioSource::HandleEnabledChanged()
{
    // Enabling starts nothing; the source stays silent until played again.
    if (!enabled())
    {
        Stop();
    }
}

void AudioSource::HandleDeactivated()
{
    Stop();
}

void AudioSource::HandleDestroying()
{
    Stop();
}

} // namespace Engine
