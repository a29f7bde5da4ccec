/*
 * Renders tones and filtered noise by adding samples into a shared float buffer, so overlapping
 * sounds mix by summation. Tones and noise take the same path: seconds are rounded to sample
 * indices, a level comes from Envelope, and Add places the result, wrapping or dropping
 * out-of-range indices. Sums may exceed 1 until Normalize scales them, so it belongs after the
 * last sound is added.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;

// Phase is in radians and must keep growing rather than be reduced modulo two pi: Bell's 2.76 and
// 5.4 partials would jump at each reduction. t is seconds since the note began and only fades the
// upper partials.
double WaveSample(Wave wave, double phase, double t)
{
    switch (wave)
    {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle:
        return 2.0 / 3.14159265358979 * std::asin(std::sin(phase));
    case Wave::SoftSquare:
        return std::sin(phase) + std::sin(3 * phase) / 5 + std::sin(5 * phase) / 13;
    case Wave::Bell:
        return std::sin(phase) + 0.45 * std::exp(-t * 9) * std::sin(2.76 * phase) +
               0.25 * std::exp(-t * 16) * std::sin(5.4 * phase);
    case Wave::Pluck:
        return std::sin(phase) + 0.5 * std::exp(-t * 6) * std::sin(2 * phase) +
               0.25 * std::exp(-t * 12) * std::sin(3 * phase) + 0.1 * std::exp(-t * 20) * std::sin(4 * phase);
    case Wave::Marimba:
        return std::sin(phase) + 0.3 * std::exp(-t * 30) * std::sin(4 * phase);
    }
    return 0;
}
} // namespace

double Rng::Next()
{
    // Unsigned overflow supplies the modulo 2^32. The low bits of such a generator repeat quickly,
    // so the top 24 are used; dividing by 2^24 keeps the result below 1.
    m_State = m_State * 1664525u + 1013904223u;
    return (m_State >> 8) / 16777216.0;
}

Buffer::Buffer(int sampleRate, double seconds, bool wrap)
    : m_Rate(sampleRate), m_Wrap(wrap), m_Samples(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f)
{
}

void Buffer::Add(long index, double value)
{
    const long size = static_cast<long>(m_Samples.size());
    if (m_Wrap)
    {
        // The remainder of a negative index is negative in C++, hence the second step: with size
        // 100, -1 becomes 99 and 100 becomes 0.
        index = ((index % size) + size) % size;
    }
    else if (index < 0 || index >= size)
    {
        return;
    }
    m_Samples[static_cast<size_t>(index)] += static_cast<float>(value);
}

double Buffer::Envelope(double t, double duration, double attack, double decay, double release) const
{
    double level = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0)
    {
        // Decay counts from the end of the attack, so the rise still reaches full level.
        level *= std::exp(-std::max(0.0, t - attack) / decay);
    }
    const double left = duration - t;
    if (release > 0 && left < release)
    {
        level *= std::max(0.0, left / release);
    }
    return level;
}

void Buffer::AddTone(const Tone& tone)
{
    const long first = std::lround(tone.start * m_Rate);
    const long count = std::lround(tone.duration * m_Rate);
    const double glide = tone.freqEnd > 0 ? std::log(tone.freqEnd / tone.freq) : 0.0;
    double phase = 0;
    for (long i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / m_Rate;
        double freq = tone.freq * std::exp(glide * t / tone.duration);
        if (tone.vibratoDepth > 0)
        {
            freq *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        }
        // Summing per-sample steps keeps the waveform continuous while glide and vibrato change
        // the frequency; computing freq * t directly would bend the pitch wrongly.
        phase += kTwoPi * freq / m_Rate;
        const double env = Envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
        Add(first + i, tone.gain * env * WaveSample(tone.wave, phase, t));
    }
}

void Buffer::AddNoise(const Noise& noise, Rng& rng)
{
    const long first = std::lround(noise.start * m_Rate);
    const long count = std::lround(noise.duration * m_Rate);
    const double sweep = noise.cutoffEnd > 0 ? std::log(noise.cutoffEnd / noise.cutoff) : 0.0;
    double low = 0;
    double band = 0;
    for (long i = 0; i < count; ++i)
    {
        const double t = static_cast<double>(i) / m_Rate;
        // The cap at a sixth of the sample rate limits f to 2 * sin(pi / 6) = 1.
        const double cutoff = std::min(noise.cutoff * std::exp(sweep * t / noise.duration), m_Rate / 6.0);
        const double f = 2 * std::sin(3.14159265358979 * cutoff / m_Rate);
        low += f * band;
        const double high = rng.Signed() - low - noise.resonance * band;
        band += f * high;
        const double env = Envelope(t, noise.duration, noise.attack, noise.decay, noise.release);
        Add(first + i, noise.gain * env * (noise.bandPass ? band : low));
    }
}

void Buffer::Normalize(double peak)
{
    float largest = 0;
    for (float s : m_Samples)
    {
        largest = std::max(largest, std::fabs(s));
    }
    // A silent buffer stays as it is, avoiding a division by zero.
    if (largest <= 0)
    {
        return;
    }
    const float scale = static_cast<float>(peak / largest);
    for (float& s : m_Samples)
    {
        s *= scale;
    }
}

double NoteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace SoundGen
