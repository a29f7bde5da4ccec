// A configuration asset holding a list of clips, with a by-name map built on demand. Offered by the framework;
// the game plays its sounds by name through AudioMgr instead.
#pragma once

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class AudioClipData : public Engine::Object
{
public:
    const std::vector<Engine::Ref<Engine::AudioClip>>& audioClipList() const { return m_AudioClips; }
    bool isEmpty() const { return m_AudioClips.empty(); }
    // Nothing for an index outside the list.
    Engine::AudioClip* GetAudioClip(int index) const;
    // A uniform pick with the framework's generator; nothing when empty.
    Engine::AudioClip* GetRandomClip() const;
    // Skips nothing-clips and names already present.
    void AddAudioClip(Engine::AudioClip* clip);
    void ClearAllData();
    void BuildMap();
    Engine::AudioClip* Find(std::string_view clipName);
    // Orders by the number after the last "_" of each name; names without "_" (or without a number) compare equal.
    void SortAsFileName();

private:
    std::vector<Engine::Ref<Engine::AudioClip>> m_AudioClips;
    std::map<std::string, Engine::Ref<Engine::AudioClip>, std::less<>> m_AudioMap;
};

} // namespace Lumo
