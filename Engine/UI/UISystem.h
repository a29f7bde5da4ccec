#pragma once
// Wires the UI into the frame loop, once, on first use (the first canvas, event system or layout request):
// - EarlyUpdate: root canvases are sized to the screen, then the current event system processes pointer input,
//   before any behaviour's Update;
// - UI phase, before drawing: canvases again, the colour states of selectables, then layout (LayoutRebuilder);
// - drawing: a drawer on Render::Graphics walks the canvases back to front into whatever renderer the host
//   installed (window, offscreen or null) and emits textured, tinted quads with clip rects. Without a renderer
//   nothing is drawn but layout still runs.
// The pre-draw work runs once per frame whichever of the UI-phase handler and the drawer comes first.
// Screen pixels are renderer pixels: the host keeps Screen's size equal to its output's.
#include "Engine/Render/IRenderer.h"

namespace Engine
{

class UISystem
{
public:
    static void EnsureInstalled();
    // Sizes every root canvas from the screen and its scaler.
    static void UpdateCanvases();
    // Canvas sizes, selectable states and layout; once per frame unless `force`.
    static void PrepareFrame(bool force = false);
    static void Draw(Render::IRenderer& renderer);
};

} // namespace Engine
