#pragma once
// Asset loaders keyed by file extension and produced type, shared by every asset source (built-in resources,
// bundles): a source finds the file, reads its bytes and asks the loader to build the asset.
// Built in: TextAsset for ".json", ".txt", ".bytes", GameObjectTemplate for ".template.json" and SpriteAtlas for
// ".atlas.json" (with the sheet it names next to it). Other modules
// register theirs (textures, atlases, audio clips, curves, skeleton and timeline data) from their start-up
// registration; registering the same extension and type again replaces the loader in place, so registration order
// (and with it lookup order) stays stable. Main thread only.
#include "Engine/Core/Object.h"
#include "Engine/Resources/AssetType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// The bytes of another file in the same folder as the asset (a sprite atlas's sheet), by its file name with
// extension; nullopt (after logging why) when there is none or the name leaves the folder.
using SiblingReader = std::function<std::optional<std::string>(const std::string& fileName)>;

struct AssetSource
{
    std::string path;  // as asked for, without extension: "UI/Panel"
    std::string name;  // the asset's name: the last path segment
    std::string bytes; // the file's content
    AssetResolver resolver;
    SiblingReader readSibling;
};

struct AssetLoader
{
    std::string extension; // with the dot: ".template.json"
    AssetType type;        // what `load` produces
    // nullptr (after logging why) when the bytes are not a valid asset.
    std::function<std::unique_ptr<Object>(const AssetSource& source)> load;
};

class AssetLoaders
{
public:
    static void Register(AssetLoader loader);
    // In registration order; indices are stable.
    static const std::vector<AssetLoader>& all();
    // The loader for a file name, for sources that list files with their extensions: the longest matching
    // extension (case-insensitive), among equals the one producing exactly `type`; nullptr when none matches.
    // The caller converts what it loads with type.convert.
    static const AssetLoader* ForFile(std::string_view fileName, const AssetType& type);
};

} // namespace Engine
