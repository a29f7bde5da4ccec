// Background music loops: eight bars of a pentatonic melody over a four-chord progression with a soft pad and
// bass, rendered into a wrapping buffer so the loop point is seamless.
//
// The melody is a seeded random walk over the major pentatonic scale (so it never clashes with the chords) with
// phrase structure A B A C: bars 5-6 repeat bars 1-2 and the last bar lands on the tonic. The loop length is
// exactly eight bars at the track's tempo.
#pragma once

#include "Synth.h"

#include <cstdint>

namespace SoundGen
{

struct MusicStyle
{
    int rootMidi = 60;       // tonic of the key
    double bpm = 100;        // quarter notes per minute
    Wave lead = Wave::Pluck; // timbre of the melody
    double leadDecay = 0.35; // seconds
    bool ticks = false;      // a very quiet off-beat tick for drive
    uint32_t seed = 1;
};

constexpr int kMusicRate = 22050;

Buffer ComposeLoop(const MusicStyle& style);

} // namespace SoundGen
