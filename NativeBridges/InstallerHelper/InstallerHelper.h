#pragma once
// The installer package of the app (the store it came from) from the installer-query plug-in; nullopt on any
// failure, including no activity.
#include <optional>
#include <string>

namespace Installer
{

class InstallerHelper
{
public:
    static std::optional<std::string> GetInstallerPackageName();
};

} // namespace Installer
