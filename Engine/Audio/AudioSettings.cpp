/*
 * Passes the restart to whichever backend is current and reports a failure both in the log and to
 * the caller.
 */
#include "Engine/Audio/AudioSettings.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Debug.h"

namespace Engine
{

bool AudioSettings::Reset()
{
    const bool reopened = AudioDevice::backend().Restart();
    if (!reopened)
    {
        Debug::LogError("AudioSettings: the audio device could not be reopened");
    }
    return reopened;
}

} // namespace Engine
