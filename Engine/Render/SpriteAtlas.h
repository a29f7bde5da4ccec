#pragma once
// A texture cut into named sprites, described by a JSON file next to the PNG ("<name>.atlas.json"):
//
//   {
//     "texture": "Cards_Atlas.png",          file name of the PNG, relative to the JSON file, no ".." or absolute path
//     "pixelsPerUnit": 100,                  optional, default 100, for every sprite
//     "sprites": [
//       {"name": "tile_1", "x": 0, "y": 0, "w": 120, "h": 160,
//        "pivot": [0.5, 0.5],                optional, normalised, default centre
//        "border": [l, b, r, t]}             optional, 9-slice insets in pixels, default none
//     ]
//   }
//
// x and y locate the sprite's top-left corner in pixels from the PNG's top-left corner (how image editors and
// packers count); the loader turns them into the engine's y-up sprite rects. The file is outside input: a bad
// document is refused as a whole, a bad sprite entry (missing name, rect outside the texture, border that does not
// fit, duplicate name) is logged and skipped and the other sprites load.
// Parsing is separate from loading so asset bundles can pair the description with a texture decoded from memory.
#include "Engine/Core/Object.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

struct AtlasSpriteEntry
{
    std::string name;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
};

struct AtlasDescription
{
    std::string texture;
    float pixelsPerUnit = 100.0f;
    std::vector<AtlasSpriteEntry> sprites;
};

class SpriteAtlas : public Object
{
public:
    static constexpr size_t kMaxSprites = 65536;
    static constexpr size_t kMaxNameLength = 256;

    // `source` names the document in log lines.
    static std::optional<AtlasDescription> ParseDescription(std::string_view json, const std::string& source);
    static std::shared_ptr<SpriteAtlas> Create(std::string name, const AtlasDescription& description,
                                               std::shared_ptr<Texture2D> texture);
    // Reads "<dir>/<name>.atlas.json" and the PNG it names; nullptr with logged errors on failure.
    static std::shared_ptr<SpriteAtlas> LoadFromFile(const std::string& jsonPath);
    // An atlas asset (built-in resources, bundles): the description's bytes, and a reader of the sheet it names
    // (a file next to it); nullptr with logged errors on failure.
    static std::unique_ptr<SpriteAtlas>
    LoadFromSource(std::string_view json, const std::string& name,
                   const std::function<std::optional<std::string>(const std::string& fileName)>& readSibling);

    explicit SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture);

    // The atlas's own sprite of that exact name, or nullptr.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    std::vector<std::shared_ptr<Sprite>> GetSprites() const { return m_Sprites; }
    int spriteCount() const { return static_cast<int>(m_Sprites.size()); }
    const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }

private:
    void AddSprites(const AtlasDescription& description);
    void Add(std::shared_ptr<Sprite> sprite);

    std::shared_ptr<Texture2D> m_Texture;
    std::vector<std::shared_ptr<Sprite>> m_Sprites;
    std::unordered_map<std::string, size_t> m_ByName;
};

} // namespace Engine
