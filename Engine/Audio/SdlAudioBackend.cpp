/*
 * Plays clips on SDL_mixer channels. The mixer reuses its channels while voice handles must stay
 * unique, so a table holds, for each channel, the voice last started on it. Calls on a voice first
 * go through ChannelOf, which searches that table and drops voices that have ended. The table must
 * stay as long as the mixer's channel list, including after growth and a restart.
 */
#include "Engine/Audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr int kInitialChannels = 16;

// Sole owner of the decoded chunk, shared through the clip pointer that the loader returns.
class SdlClipData final : public ClipData
{
public:
    SdlClipData(const AudioFileInfo& info, Mix_Chunk* chunk) : ClipData(info), m_Chunk(chunk) {}
    // SDL_mixer halts every channel still playing the chunk before freeing it.
    ~SdlClipData() override { Mix_FreeChunk(m_Chunk); }
    Mix_Chunk* chunk() const { return m_Chunk; }

private:
    Mix_Chunk* m_Chunk;
};

// Maps 0..1 to the mixer's whole-number range of 0 to 128: 0.5 gives 64, and values outside are
// clamped first.
int MixVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

bool SdlAudioBackend::OpenDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        // Balances the init above, since SDL counts subsystem users; after a success the
        // destructor does this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kInitialChannels);
    return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open()
{
    if (!OpenDevice())
    {
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->m_ChannelVoice.assign(kInitialChannels, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend()
{
    // After a failed restart the mixer is already closed, but the SDL audio subsystem is still
    // held and must be released either way.
    if (m_Open)
    {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<ClipData> SdlAudioBackend::LoadClip(std::span<const std::byte> encoded, std::string& error)
{
    const auto info = ReadAudioFileInfo(encoded);
    if (!info)
    {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    // SDL reads the caller's memory in place, so the bytes must last until decoding ends. The 1
    // passed to the loader makes it close the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
    {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_shared<SdlClipData>(*info, chunk);
}

int SdlAudioBackend::Play(const std::shared_ptr<ClipData>& clip, bool loop, float volume)
{
    // The cast gives null for an empty pointer and also for data decoded by another backend, which
    // has no chunk to play.
    const auto* data = dynamic_cast<const SdlClipData*>(clip.get());
    if (!data || !m_Open)
    {
        return 0;
    }
    // Channel -1 asks for any free one; a loop count of -1 repeats forever and 0 plays once.
    int channel = Mix_PlayChannel(-1, data->chunk(), loop ? -1 : 0);
    if (channel < 0)
    {
        // Every channel busy: double them and try once more.
        const int count = static_cast<int>(m_ChannelVoice.size()) * 2;
        // From 16 channels this goes to 32. Mixer and table grow together, because the channel
        // number is the table index.
        Mix_AllocateChannels(count);
        m_ChannelVoice.resize(static_cast<size_t>(count), 0);
        channel = Mix_PlayChannel(-1, data->chunk(), loop ? -1 : 0);
        if (channel < 0)
        {
            return 0;
        }
    }
    // A channel keeps the volume of its previous sound, so it is set on every start.
    Mix_Volume(channel, MixVolume(volume));
    const int voice = m_NextVoice++;
    // Overwriting the entry also retires the ended voice that used this channel before.
    m_ChannelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const
{
    // Zero marks an unused table entry, so searching for it would find a channel that belongs to
    // no voice.
    if (voice <= 0)
    {
        return -1;
    }
    const auto it = std::find(m_ChannelVoice.begin(), m_ChannelVoice.end(), voice);
    if (it == m_ChannelVoice.end())
    {
        return -1;
    }
    const int channel = static_cast<int>(it - m_ChannelVoice.begin());
    // The table is not updated when a sound ends by itself, so the mixer is asked. It counts a
    // paused channel as playing, which lets paused voices be found and resumed.
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudioBackend::Stop(int voice)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_HaltChannel(channel);
        m_ChannelVoice[static_cast<size_t>(channel)] = 0;
    }
}

void SdlAudioBackend::SetPaused(int voice, bool paused)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }
}

void SdlAudioBackend::SetVolume(int voice, float volume)
{
    if (const int channel = ChannelOf(voice); channel >= 0)
    {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool SdlAudioBackend::IsPlaying(int voice)
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && !Mix_Paused(channel);
}

bool SdlAudioBackend::IsPaused(int voice)
{
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Paused(channel);
}

bool SdlAudioBackend::Restart()
{
    // Chunks are kept in the device format, so the device is reopened with the same spec.
    StopAll();
    Mix_CloseAudio();
    m_Open = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (m_Open)
    {
        // Closing the mixer discards its channels; asking for the table's size brings back any
        // growth and keeps the indexes valid.
        Mix_AllocateChannels(static_cast<int>(m_ChannelVoice.size()));
    }
    return m_Open;
}

void SdlAudioBackend::StopAll()
{
    Mix_HaltChannel(-1);
    // Clearing the table makes every handle given out so far stale, while the voice counter runs
    // on, so none is issued twice.
    std::fill(m_ChannelVoice.begin(), m_ChannelVoice.end(), 0);
}

} // namespace Engine
