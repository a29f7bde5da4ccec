#pragma once
// The clipboard through the clipboard-tools plug-in.
#include <optional>
#include <string>

namespace Kelvo::Tools
{

class NativeTools
{
public:
    static void CopyTextToClipboard(const std::string& content);
    static std::optional<std::string> ReadClipboardText();
};

} // namespace Kelvo::Tools
