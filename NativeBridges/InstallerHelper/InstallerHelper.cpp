/*
 * Asks the Java helper class for the installer package name, passing it the current activity.
 */
#include "NativeBridges/InstallerHelper/InstallerHelper.h"

#include "Engine/Android/AndroidJavaClass.h"
#include "Engine/Android/JavaRuntime.h"

namespace Installer
{

std::optional<std::string> InstallerHelper::GetInstallerPackageName()
{
    // The activity lookup sits inside the try as well, so a failure there ends in the same nullopt
    // as a failed query.
    try
    {
        auto activity = Engine::AndroidJavaClass(Engine::JavaRuntime::PlayerClassName)
                            .GetStatic<Engine::AndroidJavaObject>(Engine::JavaRuntime::CurrentActivityField);
        return Engine::AndroidJavaClass("com.kelvo.installer.helper.InstallerHelper")
            .CallStatic<std::optional<std::string>>("getInstallerPackageName", activity);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

} // namespace Installer
