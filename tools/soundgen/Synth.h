// Additive and subtractive synthesis primitives for the build-time sound generator.
//
// Everything renders into a mono float buffer that is later peak-normalised and quantised to 16-bit PCM.
// A buffer may wrap: writes past its end land at its start, which makes a rendered music loop seamless (the
// tails of the last notes sound over the first beat of the next pass). Noise comes from a private linear
// congruential generator, so the same recipe always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace SoundGen
{

class Rng
{
public:
    explicit Rng(uint32_t seed) : m_State(seed) {}
    // Uniform in [0, 1).
    double Next();
    // Uniform in [-1, 1).
    double Signed() { return Next() * 2.0 - 1.0; }
    int Below(int n) { return static_cast<int>(Next() * n); }

private:
    uint32_t m_State;
};

enum class Wave
{
    Sine,
    Triangle,
    SoftSquare, // odd harmonics 1, 3, 5 with falling weights: a mellow reed
    Bell,       // sine plus inharmonic partials that die faster than the fundamental
    Pluck,      // harmonic series whose upper partials die first
    Marimba,    // fundamental plus a quiet fourth harmonic with a fast decay
};

struct Tone
{
    double start = 0;    // seconds
    double duration = 0; // seconds, including the decay
    double freq = 440;   // Hz at the start
    double freqEnd = 0;  // Hz at the end of an exponential glide; 0 keeps freq
    Wave wave = Wave::Sine;
    double gain = 1;
    double attack = 0.005; // seconds of linear rise
    double decay = 0;      // exponential time constant in seconds; 0 sustains to the release
    double release = 0.01; // seconds of linear fade at the end, so no note ends with a click
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
};

struct Noise
{
    double start = 0;
    double duration = 0;
    double gain = 1;
    double attack = 0.002;
    double decay = 0; // 0 holds the level until the release
    double release = 0.01;
    double cutoff = 2000; // Hz, band centre of a state-variable filter at the start
    double cutoffEnd = 0; // Hz at the end of an exponential sweep; 0 keeps cutoff
    double resonance = 1; // damping of the filter: small values ring, 2 is broad
    bool bandPass = true; // false takes the filter's low-pass output
};

class Buffer
{
public:
    Buffer(int sampleRate, double seconds, bool wrap = false);

    int sampleRate() const { return m_Rate; }
    const std::vector<float>& samples() const { return m_Samples; }

    void AddTone(const Tone& tone);
    void AddNoise(const Noise& noise, Rng& rng);
    // Scales the whole buffer so that its largest magnitude is `peak`.
    void Normalize(double peak);

private:
    void Add(long index, double value);
    double Envelope(double t, double duration, double attack, double decay, double release) const;

    int m_Rate;
    bool m_Wrap;
    std::vector<float> m_Samples;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi);

} // namespace SoundGen
