#pragma once
// One package of the asset-bundle table as the update facility sees it: where its table and bundles are on the
// server and in the data folder. The server holds the build tool's export layout, so a build's output folder can
// be served as it is: "{server}export_tables/{package}/asset_bindle_config.bin", "{server}export_bundles/{bundle}"
// and, for the archive road, "{zip server}{package}.zip" holding the bundles under their names.
#include <set>
#include <string>

namespace Lumo
{

class ResPackage
{
public:
    static constexpr const char* kTableFolder = "export_tables/";

    explicit ResPackage(std::string packageName) : m_PackageName(std::move(packageName)) {}

    const std::string& packageName() const { return m_PackageName; }
    // "{0}{1}/{2}": server, the package's folder, the table file's name.
    std::string configFile(const std::string& server) const;
    // The archive's address; empty while no archive server is set.
    std::string zipUrl() const;
    std::string zipFileName() const { return m_PackageName + ".zip"; }
    std::string relativeLocalParentFolder() const { return kTableFolder; }
    std::string relativeLocalPackageFolder() const { return kTableFolder + m_PackageName + "/"; }
    std::string GetABLocalRelativePath(const std::string& name) const;
    std::string GetAssetUrl(const std::string& name) const;

    // Bundles never updated.
    std::set<std::string>& updateBlackList() { return m_UpdateBlackList; }
    const std::set<std::string>& updateBlackList() const { return m_UpdateBlackList; }

private:
    std::string m_PackageName;
    std::set<std::string> m_UpdateBlackList;
};

} // namespace Lumo
