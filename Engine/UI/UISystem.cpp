/*
 * Runs canvas sizing, input, layout and drawing from handlers hooked into the player's frame
 * phases and the graphics drawers. PrepareFrame brings sizes, states and layout up to date, then
 * Draw walks the canvases with a visitor that turns each graphic into screen-space quads. The two
 * share one frame number, which keeps the preparation from being repeated.
 */
#include "Engine/UI/UISystem.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/Selectable.h"

#include <cmath>
#include <vector>

namespace Engine
{

namespace
{

// The frame last prepared; -1 means none yet.
int s_PreparedFrame = -1;

// Lives for one Draw call and reuses one quad buffer for all graphics, so the buffer must be
// cleared before each.
class DrawVisitor final : public CanvasTraversal::Visitor
{
public:
    explicit DrawVisitor(Render::IRenderer& renderer) : m_Renderer(renderer) {}

    void VisitGraphic(Graphic& graphic, const UINodeState& state) override
    {
        m_Quads.clear();
        // A graphic whose PopulateMesh fails is skipped with whatever quads it had added, and the
        // walk goes on.
        if (!InvokeGuarded([&] { graphic.PopulateMesh(m_Quads, state.rect); }) || m_Quads.empty())
            return;
        Color tint = graphic.tintColor();
        tint.a *= state.alpha;
        if (tint.a <= 0.0f)
            return;
        bool grey = graphic.grey();
        const Texture2D* texture = graphic.drawTexture();
        const bool snapCorners = graphic.snapCornersToPixels();
        Vector2 snap;
        if (graphic.snapToPixels())
        {
            // The offset comes from the first corner of the first quad and moves the whole
            // graphic, so its shape is kept: an origin of (10.4, 20.7) gives (-0.4, 0.3).
            Vector2 origin = state.toScreen.Apply(m_Quads.front().position[0]);
            snap = Vector2{std::round(origin.x), std::round(origin.y)} - origin;
        }
        for (Render::Quad& quad : m_Quads)
        {
            for (int i = 0; i < 4; ++i)
            {
                quad.position[i] = state.toScreen.Apply(quad.position[i]) + snap;
                // Rounding each corner separately may change a quad's size by a pixel, unlike the
                // shared offset.
                if (snapCorners)
                    quad.position[i] = {std::round(quad.position[i].x), std::round(quad.position[i].y)};
                Color c = quad.color[i] * tint;
                quad.color[i] = grey ? Graphic::Desaturate(c) : c;
            }
            m_Renderer.DrawQuad(quad, texture);
        }
    }

    void PushClip(const Rect& screenRect) override { m_Renderer.PushClipRect(screenRect); }
    void PopClip() override { m_Renderer.PopClipRect(); }

private:
    Render::IRenderer& m_Renderer;
    std::vector<Render::Quad> m_Quads;
};

void RunEarlyUpdate()
{
    UISystem::UpdateCanvases();
    EventSystem::ProcessCurrent();
}

} // namespace

void UISystem::EnsureInstalled()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Player::AddPhaseHandler(FramePhase::EarlyUpdate, &RunEarlyUpdate);
    Player::AddPhaseHandler(FramePhase::UI, [] { PrepareFrame(); });
    Render::Graphics::AddDrawer(
        [](Render::IRenderer& renderer)
        {
            PrepareFrame();
            Draw(renderer);
        });
    // After a reset the next PrepareFrame does its work even if the frame number equals the last
    // one prepared.
    World::RegisterReset("Engine.UI.UISystem", [] { s_PreparedFrame = -1; });
}

void UISystem::UpdateCanvases()
{
    for (Canvas* canvas : Canvas::allCanvases())
        if (canvas->isRootCanvas())
            canvas->UpdateRootRect();
}

void UISystem::PrepareFrame(bool force)
{
    if (!force && s_PreparedFrame == Time::frameCount())
        return;
    // Set before the work, so an unforced call made from within it returns at once. A forced call
    // marks the frame too.
    s_PreparedFrame = Time::frameCount();
    UpdateCanvases();
    Selectable::UpdateSelectionStates();
    LayoutRebuilder::RebuildAll();
}

void UISystem::Draw(Render::IRenderer& renderer)
{
    DrawVisitor visitor(renderer);
    CanvasTraversal::WalkAll(visitor);
}

} // namespace Engine
