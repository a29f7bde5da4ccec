#pragma once
// Sprites by name over the resource loader, cached for the whole run. A name whose asset is a texture becomes a
// sprite over the whole texture; a loaded sprite is returned as it is unless a border is forced on it.
//   Engine::Sprite* icon = SpriteLoader::S()->GetSpriteByName("Resources/Art/coin");
//
// Decisions:
// - Engine sprites have no mesh type and no extrusion, so those settings are not taken.
// - A sprite over a loaded texture co-owns a copy of its pixels: the texture itself belongs to its source (the
//   built-in cache or its bundle), which may unload it while the cached sprite lives on.
// - Returned sprites stay owned by the cache (or, when returned as loaded, by their source); callers keep them
//   as Ref<Sprite>.
// Main thread only.
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Lumo
{

class ResLoader;

class SpriteLoader : public TSingleton<SpriteLoader>
{
public:
    Engine::Sprite* GetSpriteByName(const std::string& spriteName);
    Engine::Sprite* GetSpriteByName(const std::string& spriteName, Engine::Vector4 border);
    Engine::Sprite* GetSpriteByName(const std::string& spriteName, float pxPerUnit, Engine::Vector4 border,
                                    bool isForceBorder);
    // The decoded file path + spriteName + ".png" when it exists, else the sprite of that name.
    Engine::Sprite* GetSpriteCacheFirst(const std::string& spriteName, const std::string& path);

    static std::shared_ptr<Engine::Sprite> GetSpriteByTexture2D(std::shared_ptr<Engine::Texture2D> texture);
    static std::shared_ptr<Engine::Sprite> GetSpriteByTexture2D(std::shared_ptr<Engine::Texture2D> texture,
                                                                Engine::Rect rect, Engine::Vector2 pivot,
                                                                float pixelsPerUnit, Engine::Vector4 border);

private:
    Engine::Sprite* FindCached(const std::string& spriteName) const;
    Engine::Sprite* LoadSprite(const std::string& spriteName, float pxPerUnit, Engine::Vector4 border,
                               bool isForceBorder);
    Engine::Sprite* Cache(const std::string& spriteName, std::shared_ptr<Engine::Sprite> sprite);
    ResLoader& resLoader();

    std::shared_ptr<ResLoader> m_ResLoader;
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> m_Sprites;
    Engine::Vector4 m_Border{};
};

} // namespace Lumo
