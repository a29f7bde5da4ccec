/*
 * Joins two path parts without adding a separator, so the first must end in one.
 */
#include "LumoFramework/Scripts/Framework/App/ProjectPathConfig.h"

#include "LumoFramework/Scripts/Tools/PathHelper.h"

namespace Lumo
{

std::string ProjectPathConfig::assetsBundleExportPath()
{
    return PathHelper::streamingAssetsPath() + assetsBundleRootFolder;
}

} // namespace Lumo
