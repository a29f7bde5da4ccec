/*
 * Stores the metrics the host reports and restores the headless defaults on reset.
 */
#include "Engine/Core/Screen.h"

#include <algorithm>

namespace Engine
{

void Screen::SetSize(int width, int height)
{
    // At least one pixel: SetSize(0, 0) stores 1x1.
    s_Width = std::max(width, 1);
    s_Height = std::max(height, 1);
}

void Screen::SetSafeArea(Rect area)
{
    s_SafeArea = area;
    s_HasSafeArea = true;
}

void Screen::Reset()
{
    s_Width = 1080;
    s_Height = 1920;
    s_Dpi = 420.0f;
    s_SafeArea = Rect();
    s_HasSafeArea = false;
    s_SleepTimeout = SleepTimeout::SystemSetting;
}

} // namespace Engine
