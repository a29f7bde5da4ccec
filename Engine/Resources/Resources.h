#pragma once
// Built-in resources: the files under <package>/Resources/, loaded by path without extension.
//   TextAsset* config = Resources::Load<TextAsset>("Config/AppConfig");
//   GameObject* panel = Resources::Load<GameObject>("UI/Panel");   // a template, ready for Instantiate
//   auto request = Resources::LoadAsync<TextAsset>("Levels/Level1");
//   request->completed += [](AsyncOperation& op) { ... };
// Lookup: for each loader (AssetLoaders; those producing exactly the asked type first, then the rest in
// registration order) whose file <path><extension> exists, the file is loaded and the first asset of the asked
// type wins. Loaded assets are cached per path and loader and owned here; the same call returns the same object.
// A path that names nothing gives nullptr; a malformed path (absolute, "..", backslash, over kMaxPathLength) also
// logs an error. Files over kMaxFileBytes are refused.
// Async: the files are read on a worker thread; the asset is built and the request completes on the main thread,
// in the Tasks phase of a later frame than the call (also when the asset is already cached), so completion
// handlers never run inside LoadAsync.
// Assets named by a template are loaded synchronously while it is built; a template that (indirectly) names
// itself gets nullptr for that reference.
// UnloadAsset destroys one asset and forgets it (a later Load reads the file again); GameObjects and components
// are refused. UnloadUnusedAssets forgets assets that were destroyed elsewhere (nothing tracks who still uses a
// live one, so live assets stay). World::Reset unloads everything and drops pending requests.
// Main thread only.
#include "Engine/Resources/AssetType.h"
#include "Engine/Resources/ResourceRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class Resources
{
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxPathLength = 1024;

    static Object* Load(std::string_view path, const AssetType& type = AssetType::Of<Object>());
    template <class T>
    static T* Load(std::string_view path)
    {
        return static_cast<T*>(Load(path, AssetType::Of<T>()));
    }

    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path,
                                                      const AssetType& type = AssetType::Of<Object>());
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path)
    {
        return LoadAsync(path, AssetType::Of<T>());
    }

    static void UnloadAsset(Object* asset);
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // <package>/Resources
    static std::string rootPath();
    // Loaded assets and requests not yet completed, for tests.
    static int cachedCount();
    static int pendingCount();

private:
    static void CompleteRequests();
};

} // namespace Engine
