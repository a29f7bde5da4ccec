/*
 * Passes clipboard calls straight to AndroidNativeHelpter; a read that cannot be made or fails
 * gives an empty optional.
 */
#include "NativeBridges/Tools/NativeTools.h"

#include "NativeBridges/Tools/AndroidNativeHelpter.h"

namespace Kelvo::Tools
{

void NativeTools::CopyTextToClipboard(const std::string& content)
{
    AndroidNativeHelpter::saveToClipboard(content);
}

std::optional<std::string> NativeTools::ReadClipboardText()
{
    return AndroidNativeHelpter::readClipboard();
}

} // namespace Kelvo::Tools
