/*
 * Keeps the installed renderer, the clear colour and the drawers in one function-local state and
 * turns them into a frame. Each public method reaches that state through S(), and the first such
 * call also hooks RenderFrame into the UI phase and registers the reset.
 */
#include "Engine/Render/Graphics.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/World.h"

#include <vector>

namespace Engine::Render
{

namespace
{

struct Drawer
{
    int id;
    std::function<void(IRenderer&)> draw;
};

struct State
{
    IRenderer* renderer = nullptr;
    Color clearColor = Color::black();
    std::vector<Drawer> drawers;
    int nextId = 1;
};

State& S()
{
    static State state;
    // Runs once. Calling S() directly in this initialiser would re-enter it, which is undefined;
    // the reset callback calls it only when invoked.
    static bool wired = []
    {
        Player::AddPhaseHandler(FramePhase::UI, &Graphics::RenderFrame);
        World::RegisterReset("Engine.Render.Graphics",
                             []
                             {
                                 // The drawers and nextId stay, so ids handed out before a reset
                                 // still name the same drawers.
                                 S().renderer = nullptr;
                                 S().clearColor = Color::black();
                             });
        return true;
    }();
    (void)wired;
    return state;
}

} // namespace

void Graphics::SetRenderer(IRenderer* renderer)
{
    S().renderer = renderer;
}

IRenderer* Graphics::renderer()
{
    return S().renderer;
}

void Graphics::SetClearColor(Color color)
{
    S().clearColor = color;
}

Color Graphics::clearColor()
{
    return S().clearColor;
}

int Graphics::AddDrawer(std::function<void(IRenderer&)> drawer)
{
    State& s = S();
    s.drawers.push_back({s.nextId, std::move(drawer)});
    return s.nextId++;
}

void Graphics::RemoveDrawer(int id)
{
    std::erase_if(S().drawers, [id](const Drawer& d) { return d.id == id; });
}

void Graphics::RenderFrame()
{
    State& s = S();
    IRenderer* renderer = s.renderer;
    if (!renderer)
        return;
    renderer->BeginFrame(s.clearColor);
    // A drawer may remove drawers; iterate over a snapshot.
    std::vector<Drawer> drawers = s.drawers;
    // A drawer removed during this loop still runs this frame; one added starts with the next.
    for (const Drawer& d : drawers)
        InvokeGuarded([&] { d.draw(*renderer); });
    renderer->EndFrame();
}

} // namespace Engine::Render
