#pragma once
// Asset bundles: a zip file (libzip) of named assets, decoded by the AssetLoaders registry like built-in resources.
//   AssetBundle* ui = AssetBundle::LoadFromFile(package + "/export_bundles/ui");
//   GameObject* panel = ui->LoadAsset<GameObject>("LogoPanel");   // "ui/LogoPanel.template.json"
//   auto request = ui->LoadAssetAsync<TextAsset>("config/foo");
//   ui->Unload(true);
// Names: an entry is found, case-insensitively, by its full name ("Config/Foo.json"), by that name without its
// extension ("config/foo") or by its short name, the last segment without extension ("foo"); the extension is
// everything from the first dot of the last segment, so "Panel.template.json" is "panel". Full-name matches come
// before extension-less ones, which come before short-name ones; within a tier the archive order decides. Of those,
// the first entry whose loader (AssetLoaders::ForFile) gives an asset of the asked type wins.
// Ownership: the engine owns every loaded bundle until Unload, and each bundle owns the assets loaded from it (the
// same call returns the same object). Unload(true) destroys them; Unload(false) leaves them alive, owned by the
// engine until UnloadAsset or World::Reset. UnloadAsset destroys one bundle asset (GameObjects and components are
// not assets and are refused by the caller's side, as for built-in resources).
// A file that is already loaded cannot be loaded a second time (error line, nullptr), as on the phone.
// Templates in a bundle resolve the assets they name in the same bundle first, then in the other loaded bundles,
// then among the built-in resources; a template that names itself gets nullptr for that reference.
// Bundles may come from the writable data folder, so they are outside input: entry counts, name lengths and entry
// sizes are bounded, and entry names are only compared, never used as file paths.
// Async: the archive is opened, and entries are read, on a worker thread (each archive behind its own lock); assets
// are built and requests complete on the main thread, in the Tasks phase of a later frame than the call.
// Main thread only, apart from that worker.
#include "Engine/Core/Object.h"
#include "Engine/Resources/AssetBundleCreateRequest.h"
#include "Engine/Resources/AssetBundleRequest.h"
#include "Engine/Resources/AssetType.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

namespace detail
{
struct BundleArchive;
struct BundleEntry;
struct BundleLoaded;
} // namespace detail

class AssetBundle final : public Object
{
public:
    static constexpr std::size_t kMaxEntries = 65536;
    static constexpr std::size_t kMaxEntryBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxNameLength = 1024;

    ~AssetBundle() override;

    static AssetBundle* LoadFromFile(const std::string& path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);

    Object* LoadAsset(std::string_view name, const AssetType& type = AssetType::Of<Object>());
    template <class T>
    T* LoadAsset(std::string_view name)
    {
        return static_cast<T*>(LoadAsset(name, AssetType::Of<T>()));
    }

    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name,
                                                       const AssetType& type = AssetType::Of<Object>());
    template <class T>
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name)
    {
        return LoadAssetAsync(name, AssetType::Of<T>());
    }

    // Whether some entry answers to the name (whatever its type).
    bool Contains(std::string_view name) const;
    // Entry names as stored in the archive, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::string& path() const { return m_Path; }

    // Destroys this bundle object (and, with `unloadAllLoadedObjects`, every asset loaded from it).
    void Unload(bool unloadAllLoadedObjects);

    // Destroys one asset loaded from a bundle, also one left alive by Unload(false); false when no bundle loaded it.
    static bool UnloadAsset(Object* asset);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Assets loaded from bundles and still alive (also those left by Unload(false)), for tests.
    static int loadedAssetCount();

private:
    friend struct AssetBundleJobs;

    AssetBundle(std::string name, std::string path, std::shared_ptr<detail::BundleArchive> archive,
                std::vector<detail::BundleEntry> entries);

    // Entry indices answering to `name`, best tier first.
    std::vector<std::size_t> Candidates(std::string_view name) const;
    Object* FindLoaded(std::size_t entry, std::size_t loader) const;
    bool IsLoaded(std::size_t entry, std::size_t loader) const;
    Object* Build(std::size_t entry, std::size_t loader, std::string bytes);
    Object* ResolveReference(const std::string& name, const AssetType& type);
    // The bytes of the entry of that exact name (an atlas's sheet), read now.
    std::optional<std::string> ReadSibling(const std::string& entryName);

    std::string m_Path;
    std::shared_ptr<detail::BundleArchive> m_Archive;
    std::vector<detail::BundleEntry> m_Entries;
    std::vector<detail::BundleLoaded> m_Loaded;
    std::vector<std::size_t> m_Building; // entries whose asset is being built, innermost last
};

} // namespace Engine
