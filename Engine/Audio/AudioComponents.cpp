/*
 * Registers one loader per sound extension; both hand the source's bytes to the clip decoder,
 * which tells the formats apart by content, not by extension.
 */
#include "Engine/Audio/AudioComponents.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Resources/AssetLoaders.h"

namespace Engine
{

void RegisterAudioComponents()
{
    for (const char* extension : {".wav", ".ogg"})
    {
        AssetLoaders::Register({extension, AssetType::Of<AudioClip>(), [](const AssetSource& source) {
                                    return std::unique_ptr<Object>(
                                        AudioClip::LoadFromMemory(std::as_bytes(std::span(source.bytes)), source.name));
                                }});
    }
}

} // namespace Engine
