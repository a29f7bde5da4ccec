/*
 * Holds the process's single backend in a function-local static and replaces it on request. Every
 * access goes through backend(), which installs the null backend on first use, so callers get a
 * live reference without opening anything first.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <memory>

namespace Engine
{
namespace
{
struct DeviceState
{
    std::unique_ptr<AudioBackend> backend;
    AudioBackendKind kind = AudioBackendKind::Null;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

std::unique_ptr<AudioBackend> MakeNullBackend()
{
    return std::make_unique<NullAudioBackend>([] { return static_cast<double>(Time::unscaledTime()); });
}

void Install(std::unique_ptr<AudioBackend> backend, AudioBackendKind kind)
{
    DeviceState& state = State();
    state.backend.reset(); // the old device closes before a new one opens
    state.backend = std::move(backend);
    state.kind = kind;
    // The callback looks the state up when it runs, so it silences the backend current at that
    // moment, not the one installed here.
    World::RegisterReset("Engine.AudioDevice", [] { State().backend->StopAll(); });
}
} // namespace

AudioBackendKind AudioDevice::Open(bool preferDevice)
{
    // The old backend must be gone before the next device is tried, since its destructor closes
    // the audio device.
    State().backend.reset();
    if (preferDevice)
    {
        if (auto sdl = SdlAudioBackend::Open())
        {
            Install(std::move(sdl), AudioBackendKind::SdlMixer);
            return AudioBackendKind::SdlMixer;
        }
        Debug::LogWarning("Audio: no audio device could be opened; sound is off");
    }
    Install(MakeNullBackend(), AudioBackendKind::Null);
    return AudioBackendKind::Null;
}

AudioBackend& AudioDevice::backend()
{
    if (!State().backend)
    {
        Install(MakeNullBackend(), AudioBackendKind::Null);
    }
    return *State().backend;
}

AudioBackendKind AudioDevice::kind()
{
    // Called for its side effect: a backend is installed before its kind is reported.
    backend();
    return State().kind;
}

} // namespace Engine
