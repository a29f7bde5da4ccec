#pragma once
// The asset-bundle table: which asset lives in which bundle, which bundles a bundle needs, and how new each bundle
// is, as packages read from "asset_bindle_config.bin" files (shipped ones first, then downloaded ones).
//
// Decisions:
// - Packages are shared_ptr-owned: the build tool and the first-install check hold packages of their own tables.
// - Lookups return copies (records are small), so nobody keeps a pointer into a table that may be reset.
// - A dependency list of "none" and an empty one are the same: an empty vector.
// - The builder's dependency-cycle check runs over this table's own packages (the build tool calls it on the
//   table it is writing); at run time the table is never checked.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ResModule/ABUnit.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetData.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Lumo
{

// One bundle's place in the dependency graph, for the cycle check.
struct DependTree
{
    std::string abName;
    std::vector<std::string> parentDepends;
    std::vector<std::string> childDepends;
};

class AssetDataTable : public TSingleton<AssetDataTable>
{
public:
    using PackagePtr = std::shared_ptr<AssetDataPackage>;

    const std::vector<PackagePtr>& allAssetDataPackages() const { return m_AllAssetDataPackages; }
    const std::vector<PackagePtr>& activeAssetDataPackages() const { return m_ActiveAssetDataPackages; }

    void Reset();
    void LoadPackageFromFile(const std::string& path);
    void SetI18NRes(const std::string& key);

    std::optional<AssetData> GetAssetData(const std::string& assetName) const;
    std::optional<std::string> GetAssetBundleName(const std::string& assetName, int index) const;
    std::vector<std::string> GetAllDependenciesByUrl(const std::string& url) const;
    std::optional<std::string> GetAssetBundlePath(const std::string& assetName) const;

    std::optional<ABUnit> GetABUnit(const std::string& name) const;
    std::vector<ABUnit> GetAllABUnit() const;
    PackagePtr GetAssetDataPackage(const std::string& key) const;
    bool AddAssetData(const std::string& key, const AssetData& data);
    // The bundle's index in the package of its key (created when missing); -1 for an empty name or key.
    int AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends, const std::string& md5,
                           int32_t fileSize, int64_t buildTime, PackagePtr* package = nullptr);

    void Save(const std::string& outFolder) const;
    void Dump() const;
    // False when some bundle depends on itself through its dependencies (each cycle is logged).
    bool CheckCircleDepends() const;

    // The package key of a bundle name, and the package's folder below the build output.
    static std::string GetPackageKeyFromABName(const std::string& name, std::string* packagePath = nullptr);

private:
    std::vector<PackagePtr> m_ActiveAssetDataPackages;
    std::vector<PackagePtr> m_AllAssetDataPackages;
};

} // namespace Lumo
