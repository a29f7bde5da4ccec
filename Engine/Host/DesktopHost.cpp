/*
 * Drives the engine from SDL events and the real clock. Run opens the window if needed, then
 * drains the event queue before each player step, so a frame sees the input that arrived before
 * it. Event handlers never step the player: they feed Input, post focus and pause changes, request
 * a quit, or set the flags that tell the loop whether to run a frame and which delta to pass. Open
 * acquires video, window and renderer in that order, and the destructor releases them in reverse.
 */
#include "Engine/Host/DesktopHost.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Graphics.h"

#include <fmt/format.h>

namespace Engine
{

namespace
{

// Longest wait between event checks while minimised; an arriving event ends it early.
constexpr Uint32 kMinimisedPollMs = 100;

KeyCode ToKeyCode(SDL_Keycode key)
{
    // The range cases rely on both enums listing these keys consecutively: SDLK_c is SDLK_a + 2,
    // so it becomes KeyCode::A + 2. A KeyCode inserted inside one of these runs would shift the
    // keys after it.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    default:
        return KeyCode::None;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the engine left 0, right 1, middle 2.
int ToMouseButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Side buttons have no engine number; PumpEvents drops events that map below zero.
        return -1;
    }
}

} // namespace

DesktopHost::DesktopHost(Options options) : m_Options(std::move(options)) {}

DesktopHost::~DesktopHost()
{
    // Another renderer may have been installed since Open, so Graphics is cleared only if it still
    // points at this one, which is about to be destroyed.
    if (Render::Graphics::renderer() == m_Renderer.get())
        Render::Graphics::SetRenderer(nullptr);
    // A renderer exists only after a successful Open, the one place that turned batch mode off, so
    // a host that never opened leaves the mode alone.
    if (m_Renderer)
        Application::SetBatchMode(true);
    // The SDL renderer draws into the window, so it has to go first.
    m_Renderer.reset();
    if (m_Window)
    {
        m_Window.reset();
        // Balances the SDL_InitSubSystem in Open. A failed Open has already done this and left
        // m_Window null, so the count is not lowered twice.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopHost::Open()
{
    // Makes a second call harmless: a caller can Open first to test for a display, and Run then
    // reuses that window.
    if (m_Window)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Debug::LogWarning(fmt::format("DesktopHost: no video ({})", SDL_GetError()));
        return false;
    }
    m_Window.reset(SDL_CreateWindow(m_Options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m_Options.width, m_Options.height, SDL_WINDOW_RESIZABLE));
    if (m_Window)
        m_Renderer = Render::SdlRenderer::CreateForWindow(m_Window.get(), false);
    // Covers both failures, since the renderer also stays null when no window was created.
    if (!m_Renderer)
    {
        Debug::LogWarning(fmt::format("DesktopHost: cannot open a window ({})", SDL_GetError()));
        m_Window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    float dpi = 0;
    // The DPI query can fail or report nothing useful; Screen then keeps the value it had.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_Window.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::SetDpi(dpi);
    UpdateScreen();
    Render::Graphics::SetRenderer(m_Renderer.get());
    Application::SetBatchMode(false);
    return true;
}

int DesktopHost::Run()
{
    if (!Open())
        return 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    int frames = 0;
    while ((m_Options.frames < 0 || frames < m_Options.frames) && !Application::isQuitting())
    {
        PumpEvents();
        // A minimised window still gets one frame after m_PausePending is set, so the posted pause
        // can be delivered, and keeps stepping once a quit is requested, or the loop would never
        // reach isQuitting.
        if (m_Minimised && !m_PausePending && !Application::quitRequested())
        {
            // With a null event pointer SDL leaves the event in the queue, so the next PumpEvents
            // handles it.
            SDL_WaitEventTimeout(nullptr, kMinimisedPollMs);
            continue;
        }
        m_PausePending = false;
        double target = 1.0 / (Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60);
        Uint64 start = SDL_GetPerformanceCounter();
        // The first frame and the first after a restore use the nominal step, because previous is
        // then missing or stale. At a target rate of 50 that is 0.02 s, however long the window
        // was minimised.
        double dt = m_ClockRestart ? target : static_cast<double>(start - previous) / frequency;
        m_ClockRestart = false;
        previous = start;
        bool last = m_Options.frames >= 0 && frames + 1 == m_Options.frames;
        // An open-ended run cannot know in advance which frame is its last, so it requests a
        // capture on every one and the latest is what gets written.
        if (!m_Options.screenshot.empty() && (last || m_Options.frames < 0))
            m_Renderer->CaptureNextFrame();
        Player::Step(static_cast<float>(dt));
        ++frames;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        // Sleeps for what is left of the frame, cut to whole milliseconds: a 20 ms target with 4.5
        // ms spent delays 15 ms. A frame that overran does not sleep.
        if (spent < target)
            SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
    WriteScreenshot();
    return frames;
}

void DesktopHost::PumpEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        switch (e.type)
        {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::FeedMousePosition(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && ToMouseButton(e.button.button) >= 0)
            {
                // The position goes in before the button, so a press is registered where it
                // happened even if no motion event came first.
                Input::FeedMousePosition(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::FeedMouseButton(ToMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                Input::FeedMouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            // SDL reports finger positions as fractions of the window, so they are scaled to
            // window units before the flip in ToScreen.
            int w = 0, h = 0;
            SDL_GetWindowSize(m_Window.get(), &w, &h);
            Vector2 position = ToScreen(e.tfinger.x * w, e.tfinger.y * h);
            // Only a finger going down may claim a slot; a move or lift from an unknown finger
            // gets -1 and is ignored.
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0)
                break;
            if (e.type == SDL_FINGERDOWN)
                Input::FeedTouchDown(slot + 1, position);
            else if (e.type == SDL_FINGERMOTION)
                Input::FeedTouchMove(slot + 1, position);
            else
            {
                Input::FeedTouchUp(slot + 1, position);
                // The slot is emptied, not erased, because erasing would shift the later fingers
                // and change their fingerId in mid-touch.
                m_Fingers[slot].reset();
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat events are dropped, so holding a key feeds a single press.
            if (KeyCode key = ToKeyCode(e.key.keysym.sym); key != KeyCode::None && !e.key.repeat)
                Input::FeedKey(key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            break;
        default:
            break;
        }
}

void DesktopHost::HandleWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event)
    {
    // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateScreen();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Player::PostFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Player::PostFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The guard keeps a repeated minimise event from posting a second pause.
        if (!m_Minimised)
        {
            m_Minimised = true;
            m_PausePending = true;
            Player::PostPause(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back straight to maximised, so both events resume. If it was not
    // minimised, neither posts an unmatched unpause.
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (m_Minimised)
        {
            m_Minimised = false;
            m_ClockRestart = true;
            Player::PostPause(false);
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
}

void DesktopHost::UpdateScreen()
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window.get(), &w, &h);
    Screen::SetSize(w, h);
    Screen::SetSafeArea(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

Vector2 DesktopHost::ToScreen(float x, float y) const
{
    // Rows run from 0 to height - 1, hence the extra 1: with height 960, SDL's top row 0 becomes
    // 959 and row 959 becomes 0.
    return {x, static_cast<float>(Screen::height()) - 1.0f - y};
}

int DesktopHost::FingerSlot(SDL_FingerID id, bool allocate)
{
    // Look for the finger itself before any free slot, or a finger already down could be given a
    // second one.
    for (size_t i = 0; i < m_Fingers.size(); ++i)
        if (m_Fingers[i] == id)
            return static_cast<int>(i);
    if (!allocate)
        return -1;
    // With fingers in slots 0 and 1, lifting the first empties slot 0, and the next finger down
    // reuses it as fingerId 1.
    for (size_t i = 0; i < m_Fingers.size(); ++i)
        if (!m_Fingers[i])
        {
            m_Fingers[i] = id;
            return static_cast<int>(i);
        }
    m_Fingers.push_back(id);
    return static_cast<int>(m_Fingers.size()) - 1;
}

void DesktopHost::WriteScreenshot()
{
    if (m_Options.screenshot.empty())
        return;
    const auto& capture = m_Renderer->lastCapture();
    // A missing capture, as when no frame ran, counts as a failure just like a PNG that could not
    // be saved.
    m_ScreenshotFailed = !capture || !capture->SavePng(m_Options.screenshot);
    if (m_ScreenshotFailed)
        Debug::LogError(fmt::format("DesktopHost: no screenshot written to {}", m_Options.screenshot));
    else
        Debug::Log(fmt::format("Screenshot written to {}", m_Options.screenshot));
}

} // namespace Engine
