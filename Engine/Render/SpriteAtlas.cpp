/*
 * Turns a JSON description and a sheet image into an atlas of named sprites. The text first
 * becomes an AtlasDescription, where document errors end the load and entry errors only drop the
 * entry; checks that need the texture come later, when AddSprites hands each rect to
 * Sprite::Create. Both loaders go through ParseDescription before they touch the image, since the
 * description names the sheet. Sprites sit in a vector in document order, and a map from name to
 * vector index serves the lookups, so the two must grow together.
 */
#include "Engine/Render/SpriteAtlas.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine
{

namespace
{

using Json = nlohmann::json;

// 16 << 20 is 16,777,216 bytes. LoadFromFile compares the file's size with it before reading, and
// a file of exactly that size still passes.
constexpr uintmax_t kMaxDescriptionBytes = 16u << 20;

// A plain relative path inside the atlas's folder: no root, no "..", no backslashes.
bool IsSafeRelativePath(const std::string& path)
{
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so it is
    // refused on every platform. JSON strings can hold a null character, at which C file functions
    // would end the path early.
    if (path.empty() || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return false;
    std::filesystem::path p(path);
    // On Windows "C:a.png" and "/a.png" are not absolute, yet each replaces part of the folder it
    // is joined to, hence the two root tests.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        return false;
    // Whole components are compared: "a..b.png" passes, "sheets/../b.png" does not.
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

// Gives nullopt for a missing key, a number written as 12.0, a negative value or one above
// kMaxDimension. The upper bound also keeps the later sums of positions and sizes small.
std::optional<int> ReadInt(const Json& entry, const char* key)
{
    auto it = entry.find(key);
    if (it == entry.end() || !it->is_number_integer())
        return std::nullopt;
    // An unsigned number of 2^63 or more turns negative in this conversion, so the test below
    // refuses it.
    auto v = it->get<int64_t>();
    if (v < 0 || v > Render::Image::kMaxDimension)
        return std::nullopt;
    return static_cast<int>(v);
}

// Fills `out` with `count` numbers from an optional array member; false when present but malformed.
bool ReadFloats(const Json& entry, const char* key, float* out, size_t count)
{
    auto it = entry.find(key);
    // An absent key leaves `out` untouched, so the caller's preset values act as the defaults.
    if (it == entry.end())
        return true;
    if (!it->is_array() || it->size() != count)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const std::optional<float> value = JsonLimits::ToFloat((*it)[i]);
        if (!value)
            return false;
        out[i] = *value;
    }
    return true;
}

// Sets `error` whenever it returns nullopt. Only the entry by itself is judged here; whether its
// rect lies inside the texture is not known yet.
std::optional<AtlasSpriteEntry> ParseEntry(const Json& entry, std::string& error)
{
    if (!entry.is_object())
    {
        error = "not an object";
        return std::nullopt;
    }
    AtlasSpriteEntry out;
    auto name = entry.find("name");
    // The string test must come before get_ref, which throws on another type. The length limit
    // counts bytes, not characters.
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().size() > SpriteAtlas::kMaxNameLength)
    {
        error = "missing or invalid name";
        return std::nullopt;
    }
    out.name = name->get<std::string>();
    auto x = ReadInt(entry, "x"), y = ReadInt(entry, "y"), w = ReadInt(entry, "w"), h = ReadInt(entry, "h");
    // ReadInt has already refused negatives, so only a zero width or height is left to exclude; x
    // and y may be 0.
    if (!x || !y || !w || !h || *w == 0 || *h == 0)
    {
        error = "x, y, w, h must be integers with a positive size";
        return std::nullopt;
    }
    out.x = *x;
    out.y = *y;
    out.w = *w;
    out.h = *h;
    float pivot[2] = {0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};
    if (!ReadFloats(entry, "pivot", pivot, 2) || !ReadFloats(entry, "border", border, 4))
    {
        error = "pivot must be [x, y] and border [l, b, r, t]";
        return std::nullopt;
    }
    out.pivot = {pivot[0], pivot[1]};
    out.border = {border[0], border[1], border[2], border[3]};
    return out;
}

} // namespace

std::optional<AtlasDescription> SpriteAtlas::ParseDescription(std::string_view json, const std::string& source)
{
    // Depth is checked before the parser sees the text. Too deep a document becomes the same
    // discarded value that parse returns, instead of throwing, for bad syntax, so one branch
    // handles both.
    Json doc = JsonLimits::DepthWithin(json) ? Json::parse(json, nullptr, false) : Json(Json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object())
    {
        Debug::LogError(fmt::format("SpriteAtlas {}: not a JSON object", source));
        return std::nullopt;
    }
    AtlasDescription out;
    auto texture = doc.find("texture");
    if (texture == doc.end() || !texture->is_string() || !IsSafeRelativePath(texture->get<std::string>()))
    {
        Debug::LogError(fmt::format("SpriteAtlas {}: \"texture\" must be a file name inside the atlas folder", source));
        return std::nullopt;
    }
    out.texture = texture->get<std::string>();
    if (auto ppu = doc.find("pixelsPerUnit"); ppu != doc.end())
    {
        const std::optional<float> value = JsonLimits::ToFloat(*ppu);
        // Written as a negated comparison so that NaN fails too.
        if (!value || !(*value > 0))
        {
            Debug::LogError(fmt::format("SpriteAtlas {}: \"pixelsPerUnit\" must be a positive number", source));
            return std::nullopt;
        }
        out.pixelsPerUnit = *value;
    }
    auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array() || sprites->size() > kMaxSprites)
    {
        Debug::LogError(
            fmt::format("SpriteAtlas {}: \"sprites\" must be an array of at most {} entries", source, kMaxSprites));
        return std::nullopt;
    }
    for (size_t i = 0; i < sprites->size(); ++i)
    {
        std::string error;
        // The logged index is the position in the JSON array, skipped entries included.
        if (auto entry = ParseEntry((*sprites)[i], error))
            out.sprites.push_back(std::move(*entry));
        else
            Debug::LogError(fmt::format("SpriteAtlas {}: sprite #{} skipped: {}", source, i, error));
    }
    return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(std::string name, const AtlasDescription& description,
                                                 std::shared_ptr<Texture2D> texture)
{
    if (!texture)
    {
        Debug::LogError(fmt::format("SpriteAtlas {}: no texture", name));
        return nullptr;
    }
    // The name is moved only here, after the error message above has had its use of it. An atlas
    // whose entries were all skipped is still returned, with no sprites.
    auto atlas = std::make_shared<SpriteAtlas>(std::move(name), std::move(texture));
    atlas->AddSprites(description);
    return atlas;
}

// Needs a texture, which both callers check before constructing the atlas.
void SpriteAtlas::AddSprites(const AtlasDescription& description)
{
    for (const auto& entry : description.sprites)
    {
        // Names enter the map only once their sprite exists, so the first usable entry wins: if an
        // earlier entry of the same name was refused, this one is still taken.
        if (m_ByName.contains(entry.name))
        {
            Debug::LogError(fmt::format("SpriteAtlas {}: duplicate sprite {} skipped", name(), entry.name));
            continue;
        }
        // Entries count from the top-left; sprite rects from the bottom-left.
        Rect rect(static_cast<float>(entry.x), static_cast<float>(m_Texture->height() - entry.y - entry.h),
                  static_cast<float>(entry.w), static_cast<float>(entry.h));
        // In a texture 256 high, an entry with y 0 and h 160 gets a rect bottom of 256 - 0 - 160 =
        // 96. With y 200 and h 100 it would be -44, outside the texture, and no sprite is added.
        if (auto sprite =
                Sprite::Create(m_Texture, rect, entry.pivot, description.pixelsPerUnit, entry.border, entry.name))
            Add(std::move(sprite));
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFromFile(const std::string& jsonPath)
{
    // The error_code overload reports a missing file through `ec` instead of throwing.
    std::error_code ec;
    auto size = std::filesystem::file_size(jsonPath, ec);
    if (ec || size > kMaxDescriptionBytes)
    {
        Debug::LogError(fmt::format("SpriteAtlas: cannot read {}", jsonPath));
        return nullptr;
    }
    std::ifstream in(jsonPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto description = ParseDescription(text.str(), jsonPath);
    if (!description)
        return nullptr;
    std::filesystem::path path(jsonPath);
    // A null texture is not tested here because Create logs it and returns nullptr.
    auto texture = Texture2D::LoadFromFile((path.parent_path() / description->texture).string());
    std::string name = path.filename().string();
    // The suffix has 11 characters: "Cards.atlas.json" has it at 5, and 5 + 11 = 16 is the full
    // length, leaving "Cards". stem() alone would leave "Cards.atlas".
    if (auto dot = name.rfind(".atlas.json"); dot != std::string::npos && dot + 11 == name.size())
        name.resize(dot);
    else
        name = path.stem().string();
    return Create(std::move(name), *description, std::move(texture));
}

std::unique_ptr<SpriteAtlas>
SpriteAtlas::LoadFromSource(std::string_view json, const std::string& name,
                            const std::function<std::optional<std::string>(const std::string& fileName)>& readSibling)
{
    auto description = ParseDescription(json, name);
    if (!description)
        return nullptr;
    // Calling an empty std::function throws, so a missing reader is treated like a sheet that was
    // not found.
    std::optional<std::string> bytes = readSibling ? readSibling(description->texture) : std::nullopt;
    if (!bytes)
    {
        Debug::LogError(fmt::format("SpriteAtlas {}: no sheet {}", name, description->texture));
        return nullptr;
    }
    auto texture = Texture2D::LoadFromMemory({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()},
                                             description->texture);
    if (!texture)
        return nullptr;
    // Built here and not through Create, because a shared_ptr cannot give up its object to a
    // unique_ptr.
    auto atlas = std::make_unique<SpriteAtlas>(name, std::move(texture));
    atlas->AddSprites(*description);
    return atlas;
}

SpriteAtlas::SpriteAtlas(std::string name, std::shared_ptr<Texture2D> texture)
    : Object(std::move(name)), m_Texture(std::move(texture))
{
}

// The map has no lookup by string_view, so the name is copied into a string first.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const
{
    auto it = m_ByName.find(std::string(name));
    return it == m_ByName.end() ? nullptr : m_Sprites[it->second];
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite)
{
    // The current size is the index the sprite is about to get, and its name must be read before
    // the pointer is moved.
    m_ByName.emplace(sprite->name(), m_Sprites.size());
    m_Sprites.push_back(std::move(sprite));
}

} // namespace Engine
