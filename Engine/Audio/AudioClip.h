// A sound asset: the decoded data of a WAV or Ogg Vorbis file in the current audio backend, plus the file's
// format facts (length, frequency, channels, sample frames). The owner (the resource layer) frees it; destroying
// or freeing a clip silences every voice still playing it.
#pragma once

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Core/Object.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace Engine
{

class AudioClip final : public Object
{
public:
    // nullptr, with an error logged, when the file cannot be read or decoded. The name is the file's stem.
    static std::unique_ptr<AudioClip> LoadFromFile(const std::string& path);
    static std::unique_ptr<AudioClip> LoadFromMemory(std::span<const std::byte> encoded, std::string name);

    float length() const { return m_Info.length(); }
    int frequency() const { return m_Info.frequency; }
    int channels() const { return m_Info.channels; }
    long long samples() const { return m_Info.samples; }
    // The backend's data; empty once the clip is destroyed.
    const std::shared_ptr<ClipData>& data() const { return m_Data; }

protected:
    void DestroyNow() override;

private:
    AudioClip(std::string name, std::shared_ptr<ClipData> data);

    AudioFileInfo m_Info;
    std::shared_ptr<ClipData> m_Data;
};

} // namespace Engine
