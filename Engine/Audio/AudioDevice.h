// Which audio backend the process uses. The host calls Open() once at start-up: SDL_mixer when an audio device
// opens, otherwise (or when asked) the null backend. Until then, and in every test, the null backend serves, so
// headless runs never touch a sound card. Clips are decoded by the backend current when they load; pick the
// backend before loading any. World::Reset silences every voice but keeps the chosen backend.
// Main thread only.
#pragma once

#include "Engine/Audio/AudioBackend.h"

namespace Engine
{

enum class AudioBackendKind
{
    Null,
    SdlMixer,
};

class AudioDevice
{
public:
    // Replaces the current backend (its voices stop). Returns the kind actually opened.
    static AudioBackendKind Open(bool preferDevice = true);
    static AudioBackend& backend();
    static AudioBackendKind kind();
};

} // namespace Engine
