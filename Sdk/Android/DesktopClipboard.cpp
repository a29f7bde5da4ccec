/*
 * Routes text to SDL's clipboard or to an in-process copy, testing the video subsystem on each
 * call.
 */
#include "Sdk/Android/DesktopClipboard.h"

#include <SDL.h>

namespace Sdk
{

namespace
{
bool HasVideo()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

void DesktopClipboard::SetText(const std::string& text)
{
    {
        // Stored even when SDL takes the text too, so it is still there once video shuts down.
        std::lock_guard lock(m_Mutex);
        m_Fallback = text;
    }
    if (HasVideo())
        SDL_SetClipboardText(text.c_str());
}

std::string DesktopClipboard::GetText()
{
    if (HasVideo())
    {
        // SDL allocates this buffer for the caller, so it is copied and then released with
        // SDL_free.
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }
    std::lock_guard lock(m_Mutex);
    return m_Fallback;
}

} // namespace Sdk
