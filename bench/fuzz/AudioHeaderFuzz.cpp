// Audio file headers (RIFF/WAVE, Ogg Vorbis): facts or nothing.
#include "Engine/Audio/AudioFileInfo.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::ReadAudioFileInfo(std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    return 0;
}
