/*
 * Joins server addresses and folder names into the paths of one package's table, archive and
 * bundles; no separator is added after a server address, so it has to end with a slash.
 */
#include "LumoFramework/Scripts/Framework/ResModule/ResPackage.h"

#include "LumoFramework/Scripts/Framework/ResModule/AssetDataPackage.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResUpdateConfig.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <fmt/format.h>

namespace Lumo
{

std::string ResPackage::configFile(const std::string& server) const
{
    return fmt::format("{0}{1}/{2}", server, kTableFolder + m_PackageFolder, AssetDataPackage::kFileName);
}

std::string ResPackage::zipUrl() const
{
    const std::string server = ResUpdateConfig::ZIP_WEB_URL();
    return server.empty() ? "" : server + zipFileName();
}

// Serves both the local path and GetAssetUrl, which keeps the two layouts the same.
std::string ResPackage::GetABLocalRelativePath(const std::string& name) const
{
    return std::string(PathHelper::kExportBundles) + name;
}

std::string ResPackage::GetAssetUrl(const std::string& name) const
{
    return ResUpdateConfig::RES_WEB_URL() + GetABLocalRelativePath(name);
}

} // namespace Lumo
