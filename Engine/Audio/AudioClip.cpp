/*
 * Turns encoded bytes into a clip object: the file route reads everything into memory and joins
 * the memory route, which has the current backend decode it. Either failure is logged and yields
 * null.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Debug.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine
{

// The format facts are declared before the data pointer, so they are copied from it before it is
// moved away.
AudioClip::AudioClip(std::string name, std::shared_ptr<ClipData> data)
    : Object(std::move(name)), m_Info(data->info()), m_Data(std::move(data))
{
}

std::unique_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Debug::LogError("AudioClip: cannot open " + path);
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(std::as_bytes(std::span(bytes)), std::filesystem::path(path).stem().string());
}

std::unique_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const std::byte> encoded, std::string name)
{
    std::string error;
    auto data = AudioDevice::backend().LoadClip(encoded, error);
    if (!data)
    {
        Debug::LogError("AudioClip: cannot decode " + name + ": " + error);
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

void AudioClip::DestroyNow()
{
    Object::DestroyNow();
    // Gives up this clip's share of the data; its voices end when the last share goes.
    m_Data.reset();
}

} // namespace Engine
