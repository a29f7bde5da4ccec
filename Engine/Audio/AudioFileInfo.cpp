/*
 * Recognises a file by its leading tags and walks its headers for channels, rate and length. WAV
 * length comes from the data chunk's byte count, Ogg length from the last page found by searching
 * backwards.
 */
#include "Engine/Audio/AudioFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine
{
namespace
{
// Lowest byte first: 44 AC 00 00 (hex) gives 0xAC44, or 44100. It checks no bounds, so callers
// must have proved that offset + bytes fits.
uint64_t ReadLE(std::span<const std::byte> data, size_t offset, size_t bytes)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
    {
        value |= static_cast<uint64_t>(std::to_integer<uint8_t>(data[offset + i])) << (8 * i);
    }
    return value;
}

// A tag that would run past the end counts as no match, so callers may probe any offset.
bool Matches(std::span<const std::byte> data, size_t offset, std::string_view tag)
{
    return offset + tag.size() <= data.size() && std::memcmp(data.data() + offset, tag.data(), tag.size()) == 0;
}

std::optional<AudioFileInfo> ReadWav(std::span<const std::byte> data)
{
    AudioFileInfo info;
    uint64_t blockAlign = 0;
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag.
    size_t offset = 12;
    while (offset + 8 <= data.size())
    {
        const uint64_t size = ReadLE(data, offset + 4, 4);
        const size_t body = offset + 8;
        if (Matches(data, offset, "fmt ") && size >= 16 && body + 16 <= data.size())
        {
            info.channels = static_cast<int>(ReadLE(data, body + 2, 2));
            info.frequency = static_cast<int>(ReadLE(data, body + 4, 4));
            blockAlign = ReadLE(data, body + 12, 2);
        }
        else if (Matches(data, offset, "data"))
        {
            // A zero block size would divide by zero below; a rate too large for int has turned
            // negative and is refused here as well.
            if (blockAlign == 0 || info.frequency <= 0 || info.channels <= 0)
            {
                return std::nullopt;
            }
            // A truncated file plays what it holds.
            const uint64_t available = std::min<uint64_t>(size, data.size() - body);
            // One block is one frame across all channels: 176400 bytes in blocks of 4 are 44100
            // frames.
            info.samples = static_cast<long long>(available / blockAlign);
            return info;
        }
        // A 5-byte chunk at offset 12 has its body at 20 and the next chunk at 26, one pad byte
        // included.
        offset = body + size + (size & 1); // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadOggVorbis(std::span<const std::byte> data)
{
    // First page: 27-byte header, segment table, then the identification packet "\x01vorbis".
    if (data.size() < 27)
    {
        return std::nullopt;
    }
    const size_t segments = std::to_integer<uint8_t>(data[26]);
    // The segment table has one byte per segment, so with 1 segment the packet starts at 28.
    const size_t packet = 27 + segments;
    if (!Matches(data, packet, "\x01vorbis") || packet + 16 > data.size())
    {
        return std::nullopt;
    }
    AudioFileInfo info;
    info.channels = std::to_integer<uint8_t>(data[packet + 11]);
    info.frequency = static_cast<int>(ReadLE(data, packet + 12, 4));
    if (info.channels <= 0 || info.frequency <= 0)
    {
        return std::nullopt;
    }
    // Starts at the last offset where a whole page header fits; the size check at the top keeps
    // this subtraction from wrapping.
    for (size_t at = data.size() - 27 + 1; at-- > 0;)
    {
        if (Matches(data, at, "OggS"))
        {
            info.samples = static_cast<long long>(ReadLE(data, at + 6, 8));
            // The position is signed; a negative one gives no length, so the file is refused.
            return info.samples >= 0 ? std::optional(info) : std::nullopt;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<AudioFileInfo> ReadAudioFileInfo(std::span<const std::byte> data)
{
    if (Matches(data, 0, "RIFF") && Matches(data, 8, "WAVE"))
    {
        return ReadWav(data);
    }
    if (Matches(data, 0, "OggS"))
    {
        return ReadOggVorbis(data);
    }
    return std::nullopt;
}

} // namespace Engine
