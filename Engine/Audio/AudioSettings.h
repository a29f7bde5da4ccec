// Device-wide audio control.
#pragma once

namespace Engine
{

class AudioSettings
{
public:
    // Stops every sound and reopens the output device, as a phone does after another app (an ad) held the audio.
    // Sources stay stopped until played again. False when the device cannot be reopened (then nothing plays).
    static bool Reset();
};

} // namespace Engine
