// Tiny encoded audio files built in memory for the audio tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::AudioTest
{

inline void Put(std::vector<std::byte>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
    {
        out.push_back(i < 8 ? static_cast<std::byte>((value >> (8 * i)) & 0xff) : std::byte{0});
    }
}

inline void Put(std::vector<std::byte>& out, std::string_view text)
{
    for (char c : text)
    {
        out.push_back(static_cast<std::byte>(c));
    }
}

// 16-bit PCM; `extraChunk` puts an odd-sized "LIST" chunk before "fmt " to exercise chunk walking.
inline std::vector<std::byte> MakeWav(int frequency, int channels, int frames, bool extraChunk = false)
{
    std::vector<std::byte> out;
    const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
    Put(out, "RIFF");
    Put(out, 0, 4); // the RIFF size is not trusted by readers
    Put(out, "WAVE");
    if (extraChunk)
    {
        Put(out, "LIST");
        Put(out, 3, 4);
        Put(out, "abc");
        out.push_back(std::byte{0}); // pad byte
    }
    Put(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint64_t>(channels), 2);
    Put(out, static_cast<uint64_t>(frequency), 4);
    Put(out, static_cast<uint64_t>(frequency * channels * 2), 4);
    Put(out, static_cast<uint64_t>(channels * 2), 2);
    Put(out, 16, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    out.resize(out.size() + dataBytes, std::byte{0});
    return out;
}

inline void PutOggPage(std::vector<std::byte>& out, uint64_t granule, const std::vector<std::byte>& packet)
{
    Put(out, "OggS");
    out.push_back(std::byte{0}); // version
    out.push_back(std::byte{0}); // header type
    Put(out, granule, 8);
    Put(out, 1, 4); // serial
    Put(out, 0, 4); // sequence
    Put(out, 0, 4); // checksum (not verified by the length reader)
    out.push_back(std::byte{1});
    out.push_back(static_cast<std::byte>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis stream reduced to what the length reader looks at: the identification page and a last page.
inline std::vector<std::byte> MakeOgg(int frequency, int channels, uint64_t lastGranule)
{
    std::vector<std::byte> ident;
    Put(ident, "\x01vorbis");
    Put(ident, 0, 4);
    ident.push_back(static_cast<std::byte>(channels));
    Put(ident, static_cast<uint64_t>(frequency), 4);
    Put(ident, 0, 12);
    ident.push_back(std::byte{0});
    std::vector<std::byte> out;
    PutOggPage(out, 0, ident);
    PutOggPage(out, lastGranule / 2, std::vector<std::byte>(20, std::byte{7}));
    PutOggPage(out, lastGranule, std::vector<std::byte>(20, std::byte{7}));
    return out;
}

} // namespace Engine::AudioTest
