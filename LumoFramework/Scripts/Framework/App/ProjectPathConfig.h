#pragma once
// The framework's fixed resource paths and file names.
#include <string>

namespace Lumo
{

class ProjectPathConfig
{
public:
    static constexpr const char* appConfigPath = "Resources/Config/AppConfig";
    static constexpr const char* uiRootPath = "Resources/UI/UIRoot";
    static constexpr const char* assetsBundleRootFolder = "export_bundles/";
    static constexpr const char* assetsBundleConfigFile = "asset_bindle_config.bin";
    static constexpr const char* blackListBundleFolder = "blacklist/";

    // The shipped bundles: the package folder (with its separator) followed by "export_bundles/".
    static std::string assetsBundleExportPath();
};

} // namespace Lumo
