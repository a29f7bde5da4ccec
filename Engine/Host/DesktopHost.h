#pragma once
// The windowed host: a resizable 540x960 SDL window titled as the executable asks, drawn by the SDL renderer through
// Render::Graphics. Each frame it turns SDL events into host events and input, then calls Player::Step with the
// real time elapsed, paced to Application::targetFrameRate (60 when unset).
// - Screen: the window's pixel size, with the safe area the whole window, updated on resize.
// - Pointers: the mouse feeds the mouse state (pointer 0); each touch finger feeds a touch with fingerId 1, 2, ...
//   (the lowest free), and SDL's mouse events synthesised from touches are dropped so a finger is never two
//   pointers. Positions are converted to the engine's bottom-left origin.
// - Keys: Escape and the Android back key are KeyCode::Escape (the back key); letters, digits and the usual editing
//   keys map to their KeyCode; typed text feeds Input's text.
// - Focus gained/lost -> Player focus; minimise/restore -> Player pause. While minimised no frame runs (a phone
//   suspends a paused app) and the clock restarts on restore, so the first frame back is not one huge step.
// - Closing the window is Application::Quit(); the run ends after the frame that delivers it.
// - --screenshot: the last frame (of --frames N, or the frame the run ended on) is read back before present and
//   written as PNG.
#include "Engine/Math/Vector2.h"
#include "Engine/Render/SdlDeleter.h"
#include "Engine/Render/SdlRenderer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

class DesktopHost
{
public:
    struct Options
    {
        int frames = -1; // < 0: until the application quits
        std::string screenshot;
        std::string title{}; // the window's title
        int width = 540;
        int height = 960;
    };

    explicit DesktopHost(Options options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Opens the window and its renderer; false (logged) when there is no display, so the caller can run headless.
    bool Open();
    // Returns the number of frames run.
    int Run();
    bool screenshotFailed() const { return m_ScreenshotFailed; }

private:
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void UpdateScreen();
    Vector2 ToScreen(float x, float y) const;
    int FingerSlot(SDL_FingerID id, bool allocate);
    void WriteScreenshot();

    Options m_Options;
    SdlWindowPtr m_Window;
    std::unique_ptr<Render::SdlRenderer> m_Renderer;
    bool m_Minimised = false;
    bool m_ClockRestart = true;
    bool m_ScreenshotFailed = false;
    bool m_PausePending = false;
    std::vector<std::optional<SDL_FingerID>> m_Fingers; // slot index + 1 is the engine's fingerId
};

} // namespace Engine
