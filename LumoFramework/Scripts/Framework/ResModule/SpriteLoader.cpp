/*
 * Resolves a name to a sprite by trying the map of sprites built here first, then, when a path is
 * given, a PNG file, and last the resource loader. Sprites built along the way are stored in the
 * map, which keeps them alive behind the raw pointers handed out. A loaded sprite returned
 * unchanged is not stored, so the next request for it goes to the loader again.
 */
#include "LumoFramework/Scripts/Framework/ResModule/SpriteLoader.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Tools/IOHelper.h"

namespace Lumo
{

namespace
{

constexpr float kPixelsPerUnit = 100.0f;

Engine::Rect WholeTexture(const Engine::Texture2D& texture)
{
    // A 64 by 32 texture gives the rectangle 0, 0, 64, 32.
    return {0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

} // namespace

Engine::Sprite* SpriteLoader::GetSpriteByName(const std::string& spriteName)
{
    // The border is not forced here, so it takes effect only when the asset turns out to be a
    // texture.
    return GetSpriteByName(spriteName, kPixelsPerUnit, m_Border, false);
}

Engine::Sprite* SpriteLoader::GetSpriteByName(const std::string& spriteName, Engine::Vector4 border)
{
    return GetSpriteByName(spriteName, kPixelsPerUnit, border, true);
}

Engine::Sprite* SpriteLoader::GetSpriteByName(const std::string& spriteName, float pxPerUnit, Engine::Vector4 border,
                                              bool isForceBorder)
{
    if (spriteName.empty())
    {
        Log::e("sprite name is null");
        return nullptr;
    }
    // The key is the name alone: on a hit the scale, border and force flag of this call are
    // ignored, and the sprite keeps the settings it was first built with.
    if (Engine::Sprite* cached = FindCached(spriteName))
        return cached;
    Engine::Sprite* sprite = LoadSprite(spriteName, pxPerUnit, border, isForceBorder);
    if (!sprite)
        Engine::Debug::LogError("load sprite " + spriteName + " error !");
    return sprite;
}

Engine::Sprite* SpriteLoader::GetSpriteCacheFirst(const std::string& spriteName, const std::string& path)
{
    if (spriteName.empty())
    {
        Log::e("sprite name is null");
        return nullptr;
    }
    if (Engine::Sprite* cached = FindCached(spriteName))
        return cached;
    // No separator is inserted, so the path has to end with one: "art/" and "coin" give
    // "art/coin.png".
    const std::string file = path + spriteName + ".png";
    if (!IOHelper::IsFileExist(file))
        return GetSpriteByName(spriteName);
    // A file that exists but cannot be read or decoded leaves the texture null. That null passes
    // through the next two calls and is returned, with no second try through the loader.
    std::optional<std::vector<uint8_t>> bytes = IOHelper::ReadFileBytes(file);
    // The engine's decoder logs why a file does not decode.
    std::shared_ptr<Engine::Texture2D> texture =
        bytes ? Engine::Texture2D::LoadFromMemory(*bytes, spriteName) : nullptr;
    return Cache(spriteName, GetSpriteByTexture2D(std::move(texture)));
}

std::shared_ptr<Engine::Sprite> SpriteLoader::GetSpriteByTexture2D(std::shared_ptr<Engine::Texture2D> texture)
{
    // The null case is forwarded so the full overload logs it; it must be caught before the
    // texture is dereferenced for its size.
    if (!texture)
        return GetSpriteByTexture2D(nullptr, {}, {}, kPixelsPerUnit, {});
    const Engine::Rect rect = WholeTexture(*texture);
    return GetSpriteByTexture2D(std::move(texture), rect, {0.5f, 0.5f}, kPixelsPerUnit, {});
}

std::shared_ptr<Engine::Sprite> SpriteLoader::GetSpriteByTexture2D(std::shared_ptr<Engine::Texture2D> texture,
                                                                   Engine::Rect rect, Engine::Vector2 pivot,
                                                                   float pixelsPerUnit, Engine::Vector4 border)
{
    if (!texture)
    {
        Engine::Debug::LogError("texture is null!");
        return nullptr;
    }
    return Engine::Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Engine::Sprite* SpriteLoader::FindCached(const std::string& spriteName) const
{
    auto found = m_Sprites.find(spriteName);
    return found == m_Sprites.end() ? nullptr : found->second.get();
}

Engine::Sprite* SpriteLoader::LoadSprite(const std::string& spriteName, float pxPerUnit, Engine::Vector4 border,
                                         bool isForceBorder)
{
    // A failed load needs no test of its own, since both casts of a null pointer give null and the
    // method ends by returning null.
    Engine::Object* asset = resLoader().LoadSync(spriteName);
    if (auto* sprite = dynamic_cast<Engine::Sprite*>(asset))
    {
        if (!isForceBorder)
            return sprite;
        // The loaded sprite is not altered; a second one is built from its texture, rectangle,
        // pivot and scale with the new border. The pxPerUnit argument plays no part in this
        // branch.
        return Cache(spriteName, Engine::Sprite::Create(sprite->texture(), sprite->textureRect(),
                                                        sprite->normalizedPivot(), sprite->pixelsPerUnit(), border));
    }
    if (auto* texture = dynamic_cast<Engine::Texture2D*>(asset))
    {
        auto copy = std::make_shared<Engine::Texture2D>(texture->image(), texture->name());
        // The rectangle is computed in its own statement because the order of argument evaluation
        // is unspecified, and the pointer could already be moved from.
        const Engine::Rect rect = WholeTexture(*copy);
        return Cache(spriteName, Engine::Sprite::Create(std::move(copy), rect, {0.5f, 0.5f}, pxPerUnit, border));
    }
    return nullptr;
}

Engine::Sprite* SpriteLoader::Cache(const std::string& spriteName, std::shared_ptr<Engine::Sprite> sprite)
{
    // A failure is not remembered, so a later request for the same name tries the load again.
    if (!sprite)
        return nullptr;
    sprite->SetName(spriteName);
    // The raw pointer is taken before the move empties the shared one; it stays valid while the
    // map holds the sprite.
    Engine::Sprite* cached = sprite.get();
    m_Sprites[spriteName] = std::move(sprite);
    return cached;
}

ResLoader& SpriteLoader::resLoader()
{
    if (!m_ResLoader)
        m_ResLoader = ResLoader::Allocate("sprite_loader");
    return *m_ResLoader;
}

} // namespace Lumo
