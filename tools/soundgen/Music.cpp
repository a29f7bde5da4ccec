/*
 * Composes an eight-bar loop from a style and a seed. ComposeMelody strings together bars from
 * ComposeBar, whose pitches follow a random walk, and ComposeLoop turns the notes into tones and
 * adds pads, bass and optional ticks under them. Positions are counted in eighths until
 * ComposeLoop converts them to seconds. One random source serves the whole piece, so the order of
 * the draws is part of the result.
 */
#include "Music.h"

#include <algorithm>
#include <array>
#include <vector>

namespace SoundGen
{
namespace
{
constexpr int kBars = 8;
constexpr int kStepsPerBar = 8; // eighth notes
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};

// Chord roots as semitones above the tonic, and whether the triad is minor: I vi IV V, twice.
struct Chord
{
    int root;
    bool minor;
};
constexpr std::array<Chord, 4> kProgression = {{{0, false}, {9, true}, {5, false}, {7, false}}};

// Rhythms of one bar: the length of each note in eighths, 0 marks a rest of one eighth.
const std::vector<std::vector<int>> kRhythms = {
    {2, 2, 2, 2}, {1, 1, 2, 2, 2}, {2, 1, 1, 4}, {3, 1, 2, 2}, {2, 0, 1, 1, 1, 2, 1}, {4, 2, 2},
};

struct Note
{
    int step;   // eighth within the loop
    int length; // eighths
    int degree; // index into the pentatonic scale, extended over octaves (never negative)
};

// Five degrees make an octave. Degree 8 is one octave plus entry 3, or 12 + 7 = 19 semitones, so
// root 60 gives 79.
int DegreeToMidi(int root, int degree)
{
    return root + 12 * (degree / 5) + kPentatonic[static_cast<size_t>(degree % 5)];
}

// The degree is passed by reference so that the walk continues from bar to bar instead of
// restarting.
std::vector<Note> ComposeBar(int bar, int& degree, Rng& rng)
{
    std::vector<Note> notes;
    const auto& rhythm = kRhythms[static_cast<size_t>(rng.Below(static_cast<int>(kRhythms.size())))];
    int step = bar * kStepsPerBar;
    for (int length : rhythm)
    {
        if (length == 0)
        {
            ++step;
            continue;
        }
        // Moves of one degree are listed twice, so they weigh double against a leap of two or a
        // repeat.
        static constexpr std::array<int, 7> kMoves = {-2, -1, -1, 0, 1, 1, 2};
        // The range runs from 7 to 26 semitones above the root and keeps the degree from going
        // negative, which DegreeToMidi could not index.
        degree = std::clamp(degree + kMoves[static_cast<size_t>(rng.Below(7))], 3, 11);
        notes.push_back({step, length, degree});
        step += length;
    }
    return notes;
}

std::vector<Note> ComposeMelody(Rng& rng)
{
    std::vector<std::vector<Note>> bars(kBars);
    int degree = 5; // the tonic an octave above the root
    // Bars 4 and 5 are left for the repeat, so bar 6 continues the walk from bar 3.
    for (int bar : {0, 1, 2, 3, 6, 7})
    {
        bars[static_cast<size_t>(bar)] = ComposeBar(bar, degree, rng);
    }
    for (int bar : {4, 5})
    {
        for (Note note : bars[static_cast<size_t>(bar - 4)])
        {
            // Moves the copy four bars on: step 3 becomes 35.
            note.step += 4 * kStepsPerBar;
            bars[static_cast<size_t>(bar)].push_back(note);
        }
    }
    // Resolve: the last note of the loop is the tonic, held to the end of the bar.
    auto& last = bars.back().back();
    last.degree = 5;
    last.length = kBars * kStepsPerBar - last.step;
    std::vector<Note> melody;
    for (const auto& bar : bars)
    {
        melody.insert(melody.end(), bar.begin(), bar.end());
    }
    return melody;
}
} // namespace

Buffer ComposeLoop(const MusicStyle& style)
{
    // At 120 bpm a beat is 0.5 s and a bar 2 s, so the loop lasts 16 s.
    const double beat = 60.0 / style.bpm;
    const double eighth = beat / 2;
    const double barLength = beat * 4;
    Buffer buffer(kMusicRate, barLength * kBars, true);
    Rng rng(style.seed);

    // The melody takes its random numbers before the ticks do, so switching ticks on or off keeps
    // the tune.
    for (const Note& note : ComposeMelody(rng))
    {
        Tone tone;
        tone.start = note.step * eighth;
        tone.duration = note.length * eighth + style.leadDecay;
        tone.freq = NoteHz(DegreeToMidi(style.rootMidi, note.degree));
        tone.wave = style.lead;
        tone.gain = 0.30;
        tone.attack = 0.01;
        tone.decay = style.leadDecay + 0.1 * note.length;
        tone.release = 0.08;
        buffer.AddTone(tone);
    }

    for (int bar = 0; bar < kBars; ++bar)
    {
        const Chord chord = kProgression[static_cast<size_t>(bar % 4)];
        const double start = bar * barLength;
        // Third and fifth above the chord root. With root 60, the second bar gives 57, 60 and 64,
        // an A minor chord.
        for (int interval : {0, chord.minor ? 3 : 4, 7})
        {
            Tone pad;
            pad.start = start;
            pad.duration = barLength + 0.3;
            pad.freq = NoteHz(style.rootMidi - 12 + chord.root + interval);
            pad.gain = 0.07;
            pad.attack = 0.35;
            pad.release = 0.5;
            buffer.AddTone(pad);
        }
        for (int half = 0; half < 2; ++half)
        {
            Tone bass;
            // Two bass notes per bar, on the first and third beats, the second a fifth higher.
            bass.start = start + half * 2 * beat;
            bass.duration = 2 * beat;
            bass.freq = NoteHz(style.rootMidi - 24 + chord.root + (half == 1 ? 7 : 0));
            bass.wave = Wave::Triangle;
            bass.gain = 0.18;
            bass.attack = 0.02;
            bass.decay = beat * 1.2;
            bass.release = 0.1;
            buffer.AddTone(bass);
        }
        if (style.ticks)
        {
            for (int b = 0; b < 4; ++b)
            {
                Noise tick;
                // The added eighth puts ticks between the beats.
                tick.start = start + b * beat + eighth;
                tick.duration = 0.05;
                tick.gain = 0.05;
                tick.decay = 0.012;
                tick.cutoff = 7000;
                tick.resonance = 1.4;
                buffer.AddNoise(tick, rng);
            }
        }
    }
    buffer.Normalize(0.6);
    return buffer;
}

} // namespace SoundGen
