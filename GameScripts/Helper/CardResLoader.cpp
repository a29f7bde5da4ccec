/*
 * Answers sprite requests from a map of atlases by style, filled on demand through the loader that
 * OnSingletonInit allocates, so that must run first.
 */
#include "GameScripts/Helper/CardResLoader.h"

#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"

namespace GameScripts::Helper
{

void CardResLoader::OnSingletonInit()
{
    _resLoader = Lumo::ResLoader::Allocate("sprite_loader");
}

Engine::Ref<Engine::Sprite> CardResLoader::GetSpriteByName(const std::string& style, const std::string& spriteName)
{
    if (!_atlasDict.contains(style))
        InitStyleAtlas(style);
    const Engine::Ref<Engine::SpriteAtlas>& atlas = _atlasDict[style];
    if (!atlas)
        return nullptr;
    return atlas->GetSprite(spriteName).get();
}

void CardResLoader::InitStyleAtlas(const std::string& style)
{
    // The entry is written even when the cast gives null, because the caller's contains() tests
    // the key, not the atlas.
    _atlasDict[style] = dynamic_cast<Engine::SpriteAtlas*>(_resLoader->LoadSync(style));
}

} // namespace GameScripts::Helper
