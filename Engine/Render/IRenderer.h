#pragma once
// The drawing interface the UI emits into: textured, tinted quads and a stack of clip rects, one frame at a time.
// Space: screen pixels with the origin at the bottom-left and y up, like Screen, Rect and the UI; uv (0, 0) is the
// texture's bottom-left. Backends flip to their own conventions.
// The base class does the work every backend shares, so counts agree between the null backend (benchmarks,
// headless) and the real ones: quads go into a batch until the texture or the effective clip changes; a batch is
// one draw call. The effective clip is the intersection of the pushed rects with the output; quads outside it are
// culled before batching. A clip change is counted when a batch is drawn under a clip other than the previous
// batch's. Stats restart at BeginFrame and stay readable after EndFrame.
// A batch keeps Refs to its texture, so a texture destroyed before the flush is skipped rather than read.
// Main thread only.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Engine
{
class Texture2D;
}

namespace Engine::Render
{

// Corners in the order of RectTransform::GetWorldCorners: bottom-left, top-left, top-right, bottom-right.
struct Quad
{
    std::array<Vector2, 4> position;
    std::array<Vector2, 4> uv{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
    std::array<Color, 4> color{Color::white(), Color::white(), Color::white(), Color::white()};

    static Quad FromRect(const Rect& rect, Color color = Color::white(), const Rect& uvRect = {0, 0, 1, 1});
};

struct RenderStats
{
    int quads = 0;
    int culledQuads = 0;
    int drawCalls = 0;
    int clipChanges = 0;
};

class IRenderer
{
public:
    virtual ~IRenderer() = default;

    int width() const { return m_Width; }
    int height() const { return m_Height; }

    void BeginFrame(Color clearColor = Color::black());
    // `texture` null draws the quad in its vertex colours alone.
    void DrawQuad(const Quad& quad, const Texture2D* texture = nullptr);
    void PushClipRect(const Rect& rect);
    void PopClipRect();
    void EndFrame();

    bool inFrame() const { return m_InFrame; }
    // The effective clip: pushed rects intersected with the output.
    Rect clipRect() const;
    const RenderStats& stats() const { return m_Stats; }
    int frameCount() const { return m_FrameCount; }

protected:
    IRenderer(int width, int height) : m_Width(width), m_Height(height) {}
    void SetOutputSize(int width, int height);

    virtual void OnBeginFrame(Color clearColor) = 0;
    // nullopt: no scissor (the whole output).
    virtual void OnSetClip(const std::optional<Rect>& clip) = 0;
    virtual void OnDrawBatch(const Texture2D* texture, std::span<const Quad> quads) = 0;
    virtual void OnEndFrame() = 0;

private:
    void Flush();
    void OnClipStackChanged();

    int m_Width;
    int m_Height;
    bool m_InFrame = false;
    int m_FrameCount = 0;
    RenderStats m_Stats;
    std::vector<Rect> m_ClipStack;
    std::optional<Rect> m_Clip;
    std::optional<Rect> m_AppliedClip;
    bool m_ClipApplied = false;

    std::vector<Quad> m_Batch;
    Ref<const Texture2D> m_BatchTexture;
    bool m_BatchTextured = false;
};

} // namespace Engine::Render
