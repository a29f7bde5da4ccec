/*
 * Keeps one process-wide list of loaders, seeded with the built-in ones on first use, and matches
 * them against file names. Registration either replaces an entry in place or appends, so an index
 * into the list stays valid; the resource cache and its read jobs store such indices instead of
 * pointers.
 */
#include "Engine/Resources/AssetLoaders.h"

#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/TextAsset.h"

#include <algorithm>
#include <cctype>

namespace Engine
{

namespace
{

AssetLoader TextLoader(std::string extension)
{
    return {std::move(extension), AssetType::Of<TextAsset>(),
            [](const AssetSource& source) { return std::make_unique<TextAsset>(source.name, source.bytes); }};
}

std::vector<AssetLoader> BuiltInLoaders()
{
    std::vector<AssetLoader> loaders{TextLoader(".json"), TextLoader(".txt"), TextLoader(".bytes")};
    loaders.push_back({".template.json", AssetType::Of<GameObjectTemplate>(),
                       [](const AssetSource& source) -> std::unique_ptr<Object> {
                           // source.path carries no extension, so it is put back here: "UI/Panel"
                           // becomes "UI/Panel.template.json".
                           return GameObjectTemplate::Parse(source.bytes, source.name, source.path + ".template.json",
                                                            source.resolver);
                       }});
    loaders.push_back({".atlas.json", AssetType::Of<SpriteAtlas>(),
                       [](const AssetSource& source) -> std::unique_ptr<Object>
                       { return SpriteAtlas::LoadFromSource(source.bytes, source.name, source.readSibling); }});
    return loaders;
}

std::vector<AssetLoader>& Loaders()
{
    // Built on the first call, so registration works even from another file's static initialisers.
    static std::vector<AssetLoader> loaders = BuiltInLoaders();
    return loaders;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // The size test comes first because it keeps text.end() - suffix.size() inside the text.
    return text.size() >= suffix.size() && std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(),
                                                      [](char a, char b) {
                                                          return std::tolower(static_cast<unsigned char>(a)) ==
                                                                 std::tolower(static_cast<unsigned char>(b));
                                                      });
}

} // namespace

void AssetLoaders::Register(AssetLoader loader)
{
    for (AssetLoader& existing : Loaders())
        if (existing.extension == loader.extension && existing.type == loader.type)
        {
            existing = std::move(loader);
            return;
        }
    Loaders().push_back(std::move(loader));
}

const std::vector<AssetLoader>& AssetLoaders::all()
{
    return Loaders();
}

const AssetLoader* AssetLoaders::ForFile(std::string_view fileName, const AssetType& type)
{
    const AssetLoader* best = nullptr;
    for (const AssetLoader& loader : Loaders())
    {
        if (!EndsWithNoCase(fileName, loader.extension))
            continue;
        // For "Panel.template.json", ".json" (5 characters) and ".template.json" (14) both match,
        // and the longer wins whatever the registration order.
        bool longer = !best || loader.extension.size() > best->extension.size();
        // On equal length an exact type displaces an inexact one; otherwise the earlier
        // registration stays.
        bool sameLengthExact =
            best && loader.extension.size() == best->extension.size() && loader.type == type && !(best->type == type);
        if (longer || sameLengthExact)
            best = &loader;
    }
    return best;
}

} // namespace Engine
