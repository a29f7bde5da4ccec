#pragma once
// Screen metrics, set by the host (window size, display dpi). Headless defaults are a 1080x1920 portrait phone.
#include "Engine/Math/Rect.h"

namespace Engine
{

struct SleepTimeout
{
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen
{
public:
    static int width() { return s_Width; }
    static int height() { return s_Height; }
    static float dpi() { return s_Dpi; }
    // Full screen unless the host reports insets.
    static Rect safeArea() { return s_HasSafeArea ? s_SafeArea : Rect(0, 0, float(s_Width), float(s_Height)); }
    static int sleepTimeout() { return s_SleepTimeout; }

    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { s_Dpi = dpi; }
    static void SetSafeArea(Rect area);
    static void SetSleepTimeout(int value) { s_SleepTimeout = value; }
    static void Reset();

private:
    static inline int s_Width = 1080;
    static inline int s_Height = 1920;
    static inline float s_Dpi = 420.0f;
    static inline Rect s_SafeArea;
    static inline bool s_HasSafeArea = false;
    static inline int s_SleepTimeout = SleepTimeout::SystemSetting;
};

} // namespace Engine
