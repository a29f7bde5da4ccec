#pragma once
// Where frames are drawn. A host installs its renderer (window, offscreen or null); in the UI phase of every frame
// Graphics opens a frame on it, runs the drawers in registration order (the UI toolkit registers one that rebuilds
// layout and emits its draw list) and ends the frame. Hosts therefore need no render code of their own, and the
// headless host gets screenshots by installing an offscreen renderer.
// The renderer is not owned: the host uninstalls it (SetRenderer(nullptr)) before destroying it; World::Reset
// uninstalls it too, so a test cannot leave a dangling one behind. Drawers are engine wiring and, like Player phase
// handlers, survive World::Reset. Every drawer runs guarded. Main thread only.
#include "Engine/Math/Color.h"
#include "Engine/Render/IRenderer.h"

#include <functional>

namespace Engine::Render
{

class Graphics
{
public:
    static void SetRenderer(IRenderer* renderer);
    static IRenderer* renderer();
    static void SetClearColor(Color color);
    static Color clearColor();

    static int AddDrawer(std::function<void(IRenderer&)> drawer);
    static void RemoveDrawer(int id);

    // One frame on the installed renderer; a no-op without one. Run by the UI phase.
    static void RenderFrame();
};

} // namespace Engine::Render
