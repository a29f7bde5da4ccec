#pragma once
// One package of the asset-bundle table as the update facility sees it: where its table and bundles are on the
// server and in the data folder. The server holds the build tool's export layout, so a build's output folder can
// be served as it is: "{server}export_tables/{package}/asset_bindle_config.bin", "{server}export_bundles/{bundle}"
// and, for the archive road, "{zip server}{package}.zip" holding the bundles under their names. The package's
// folder is its key, except for language variants, whose key carries the variant in brackets
// (AssetDataTable::GetPackageKeyFromABName) while the folder holds it plain.
#include <set>
#include <string>

namespace Lumo
{

class ResPackage
{
public:
    static constexpr const char* kTableFolder = "export_tables/";

    explicit ResPackage(std::string packageName, std::string packageFolder = "")
        : m_PackageName(std::move(packageName)),
          m_PackageFolder(packageFolder.empty() ? m_PackageName : std::move(packageFolder))
    {
    }

    const std::string& packageName() const { return m_PackageName; }
    // "{0}{1}/{2}": server, the package's folder, the table file's name.
    std::string configFile(const std::string& server) const;
    // The archive's address; empty while no archive server is set.
    std::string zipUrl() const;
    std::string zipFileName() const { return m_PackageName + ".zip"; }
    std::string relativeLocalParentFolder() const { return kTableFolder; }
    std::string relativeLocalPackageFolder() const { return kTableFolder + m_PackageFolder + "/"; }
    std::string GetABLocalRelativePath(const std::string& name) const;
    std::string GetAssetUrl(const std::string& name) const;

    // Bundles never updated.
    std::set<std::string>& updateBlackList() { return m_UpdateBlackList; }
    const std::set<std::string>& updateBlackList() const { return m_UpdateBlackList; }

private:
    std::string m_PackageName;
    std::string m_PackageFolder;
    std::set<std::string> m_UpdateBlackList;
};

} // namespace Lumo
