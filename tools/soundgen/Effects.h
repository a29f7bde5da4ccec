// The catalogue of every sound the game plays by name: three music loops and the short effects.
//
// Effects are 44.1 kHz, music 22.05 kHz (the loops are long and soft, so the lower rate halves their size
// without an audible loss). Each recipe is a handful of tones and filtered noise bursts shaped to its name:
// clicks for taps, bell chimes for matches, rising arpeggios for praise, filtered-noise sweeps for whooshes.
#pragma once

#include "Synth.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SoundGen
{

// Every name of the catalogue, in order.
std::vector<std::string> SoundNames();

// The rendered sound of a catalogue name, or nothing for a name the catalogue does not know.
std::optional<Buffer> RenderSound(std::string_view name);

} // namespace SoundGen
