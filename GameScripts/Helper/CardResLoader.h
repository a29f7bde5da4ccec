#pragma once
// The sprite atlases of the card styles ("Cards_Atlas", ...), each loaded once, on its first sprite request,
// through the loader "sprite_loader", which keeps them for the run.
//
// Decisions:
// - A style whose resource is missing or not a sprite atlas is remembered as empty: its sprite requests answer
//   an empty reference without loading again (a shipped style does not appear during a run).
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <map>
#include <memory>
#include <string>

namespace Lumo
{
class ResLoader;
}

namespace GameScripts::Helper
{

class CardResLoader : public Lumo::TSingleton<CardResLoader>
{
public:
    void OnSingletonInit() override;
    // The named sprite of the style's atlas; empty when the atlas or the sprite does not exist.
    Engine::Ref<Engine::Sprite> GetSpriteByName(const std::string& style, const std::string& spriteName);

private:
    void InitStyleAtlas(const std::string& style);

    std::shared_ptr<Lumo::ResLoader> _resLoader;
    std::map<std::string, Engine::Ref<Engine::SpriteAtlas>> _atlasDict;
};

} // namespace GameScripts::Helper
