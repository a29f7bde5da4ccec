// Writes a mono buffer as a 16-bit PCM RIFF/WAVE file (the format every audio backend of the engine reads).
#pragma once

#include "Synth.h"

#include <string>

namespace SoundGen
{

// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const Buffer& buffer);

} // namespace SoundGen
