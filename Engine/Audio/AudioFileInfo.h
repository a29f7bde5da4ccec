// Format facts of an encoded audio file, read from its headers without decoding: RIFF/WAVE (PCM or float, any
// chunk order) and Ogg Vorbis (rate from the identification header, length from the granule position of the last
// page). Both audio backends take a clip's length from here, so a clip lasts the same on every backend.
// Input is outside data: every offset is bounds-checked and a malformed file gives nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace Engine
{

struct AudioFileInfo
{
    int frequency = 0; // sample frames per second
    int channels = 0;
    long long samples = 0; // sample frames
    float length() const { return frequency > 0 ? static_cast<float>(static_cast<double>(samples) / frequency) : 0; }
};

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::byte> data);

} // namespace Engine
