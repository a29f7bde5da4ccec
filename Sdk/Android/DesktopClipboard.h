#pragma once
// The clipboard behind the clipboard plug-in: the desktop's clipboard through SDL while SDL's video subsystem is
// running (a window host), otherwise an in-process text, so headless runs and tests work the same way.
// SDL's clipboard is main-thread only, as the plug-in's callers are; the fallback is locked anyway.
#include <mutex>
#include <string>

namespace Sdk
{

class DesktopClipboard
{
public:
    void SetText(const std::string& text);
    std::string GetText();

private:
    std::mutex m_Mutex;
    std::string m_Fallback;
};

} // namespace Sdk
