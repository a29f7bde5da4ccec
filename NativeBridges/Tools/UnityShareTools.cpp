/*
 * Puts the arguments in the order AndroidNativeHelpter expects and drops its bool results for
 * shares.
 */
#include "NativeBridges/Tools/UnityShareTools.h"

#include "NativeBridges/Tools/AndroidNativeHelpter.h"

namespace Kelvo::Tools
{

void UnityShareTools::ShareTextContentToApp(const std::string& content, const std::string& packageName)
{
    AndroidNativeHelpter::ShareToApp(packageName, content);
}

void UnityShareTools::ShareTextContent(const std::string& content)
{
    AndroidNativeHelpter::ShareToApp("", content);
}

void UnityShareTools::ShareImageContent(const std::string& path, const std::string& message)
{
    AndroidNativeHelpter::ShareImageToApp("", message, path);
}

void UnityShareTools::ShareImageContent(const std::string& packageName, const std::string& path,
                                        const std::string& message)
{
    // Path and message change places here; all three arguments are strings, so the compiler would
    // accept a wrong order.
    AndroidNativeHelpter::ShareImageToApp(packageName, message, path);
}

void UnityShareTools::SaveImage(const std::string& path, Engine::Action<bool> callback)
{
    // An empty callback takes the overload without a proxy, so the plug-in gets one argument
    // fewer.
    if (callback)
        AndroidNativeHelpter::SaveImage(path, std::move(callback));
    else
        AndroidNativeHelpter::SaveImage(path);
}

} // namespace Kelvo::Tools
