// The windowed host under SDL's dummy video driver (set by CTest): no display is needed, events are pushed into
// SDL's queue as a window system would deliver them.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/World.h"
#include "Engine/Host/DesktopHost.h"
#include "Engine/Render/Graphics.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace Engine
{
namespace
{

class HostProbe : public MonoBehaviour
{
public:
    // Keeps the calls in order, so a test sees missing, doubled or swapped notifications.
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class DesktopHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument, 0, leaves a value that is already set in place. It has to come before
        // Open, because SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(host.Open());
        // Pumping first moves pending events into the queue, where the flush can then remove them.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    }
    void TearDown() override { World::Reset(); }

    // SDL_PushEvent copies the event and returns 1 on success; 0 would mean that a filter dropped
    // it.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Takes window pixels, with y counted down from the top edge.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void PushWindow(Uint8 event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }

    // The first option is the number of frames, so a call to host.Run() delivers the queued events
    // and draws one frame.
    DesktopHost host{DesktopHost::Options{1, ""}};
};

TEST_F(DesktopHostTest, ReportsTheWindowAndDrawsFramesIntoTheScreenshot)
{
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
    int draws = 0;
    // The callback holds a reference to the local draws, so it has to be removed before this test
    // ends.
    int drawer = Render::Graphics::AddDrawer(
        [&](Render::IRenderer& r)
        {
            ++draws;
            r.DrawQuad(Render::Quad::FromRect({0, 0, 100, 50}, Color::red()));
        });
    Render::Graphics::SetClearColor(Color::blue());
    DesktopHost three({3, ::testing::TempDir() + "desktop_host_3.png"});
    EXPECT_EQ(three.Run(), 3);
    Render::Graphics::RemoveDrawer(drawer);
    EXPECT_EQ(draws, 3);
    EXPECT_FALSE(three.screenshotFailed());
    auto shot = Render::Image::Load(::testing::TempDir() + "desktop_host_3.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 540);
    // The image counts rows from the top, so row 959 is the lowest and falls inside the quad,
    // which is 50 high from the bottom. Row 10 is near the top and shows the clear colour.
    EXPECT_EQ(shot->GetPixel(10, 959), (Render::Color32{255, 0, 0, 255})) << "bottom-left quad";
    EXPECT_EQ(shot->GetPixel(10, 10), (Render::Color32{0, 0, 255, 255}));
}

TEST_F(DesktopHostTest, MouseIsPointerZeroAndFingersAreFurtherPointers)
{
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID); // SDL's echo of a finger: dropped
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    host.Run();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 10);
    // Input counts y up from the bottom: 960 - 1 - 20 = 939.
    EXPECT_EQ(Input::mousePosition().y, 939);
    // The mouse is not among the touches, and the dropped echo adds none.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // x is 0.5 * 540 = 270; y is 0.25 * 960 = 240 from the top, so 959 - 240 = 719.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(270, 719));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    // A frame has to pass between lifting finger 77 and pressing 90, so that the slot is free
    // again.
    host.Run();
    PushFinger(SDL_FINGERDOWN, 90, 0.2f, 0.2f);
    host.Run();
    std::vector<int> ids;
    for (const Touch& t : Input::touches())
        ids.push_back(t.fingerId);
    // Finger 78 still holds id 2, so finding id 1 means that finger 90 took the slot 77 gave up.
    EXPECT_NE(std::find(ids.begin(), ids.end(), 1), ids.end()) << "a freed slot is reused";
}

TEST_F(DesktopHostTest, EscapeIsTheBackKey)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    Push(e);
    host.Run();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(DesktopHostTest, MinimiseAndRestorePauseAndResume)
{
    auto* probe = GameObject::Create("probe")->AddComponent<HostProbe>();
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    // Run once per event, so the pause and the resume arrive in separate frames.
    host.Run();
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    host.Run();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(DesktopHostTest, ClosingTheWindowQuitsAfterTheFrameThatDeliversIt)
{
    // With -1 there is no frame limit, so only the quit event can end Run.
    DesktopHost endless({-1, ""});
    ASSERT_TRUE(endless.Open());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // The frame that receives the event is still finished and counted.
    EXPECT_EQ(endless.Run(), 1);
    EXPECT_TRUE(Application::isQuitting());
}

} // namespace
} // namespace Engine
