/*
 * Serialises a buffer as a 44-byte header followed by one 16-bit sample per float. Sizes are
 * computed up front from the sample count, so the file is written in one forward pass without
 * seeking back.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace SoundGen
{
namespace
{
// Shifting out the lowest byte first gives the little-endian order RIFF needs on any host.
void Put32(std::ofstream& out, uint32_t v)
{
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t v)
{
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
} // namespace

bool WriteWav(const std::string& path, const Buffer& buffer)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
    {
        return false;
    }
    const auto& samples = buffer.samples();
    const uint32_t rate = static_cast<uint32_t>(buffer.sampleRate());
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2); // byte rate
    Put16(out, 2);        // block align
    Put16(out, 16);       // bits per sample
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples)
    {
        // Clamping first prevents wraparound in the narrowing cast; 1.0 gives 32767 and -1.0 gives
        // -32767.
        const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return static_cast<bool>(out);
}

} // namespace SoundGen
