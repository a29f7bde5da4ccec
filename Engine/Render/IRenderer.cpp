/*
 * Collects quads into a batch and hands it to the backend hooks as late as possible. DrawQuad
 * culls against the effective clip and appends; a change of texture or clip, or the end of the
 * frame, calls Flush, the one place that calls OnSetClip and OnDrawBatch. m_Clip is the clip
 * wanted now, m_AppliedClip the one the backend was last given. Drawing is accepted only between
 * BeginFrame and EndFrame.
 */
#include "Engine/Render/IRenderer.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Texture2D.h"

#include <fmt/format.h>

namespace Engine::Render
{

namespace
{

// Disjoint rects give an empty rect, not an inverted one: x ranges 0..10 and 20..30 give xMin 20
// and xMax raised from 10 to 20.
Rect Intersect(const Rect& a, const Rect& b)
{
    float xMin = Mathf::Max(a.xMin(), b.xMin());
    float yMin = Mathf::Max(a.yMin(), b.yMin());
    float xMax = Mathf::Min(a.xMax(), b.xMax());
    float yMax = Mathf::Min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(xMin, yMin, Mathf::Max(xMin, xMax), Mathf::Max(yMin, yMax));
}

Rect Bounds(const Quad& quad)
{
    Vector2 lo = quad.position[0];
    Vector2 hi = quad.position[0];
    for (const Vector2& p : quad.position)
    {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace

Quad Quad::FromRect(const Rect& rect, Color color, const Rect& uvRect)
{
    Quad quad;
    quad.position = {Vector2{rect.xMin(), rect.yMin()}, Vector2{rect.xMin(), rect.yMax()},
                     Vector2{rect.xMax(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}};
    quad.uv = {Vector2{uvRect.xMin(), uvRect.yMin()}, Vector2{uvRect.xMin(), uvRect.yMax()},
               Vector2{uvRect.xMax(), uvRect.yMax()}, Vector2{uvRect.xMax(), uvRect.yMin()}};
    quad.color = {color, color, color, color};
    return quad;
}

void IRenderer::SetOutputSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

void IRenderer::BeginFrame(Color clearColor)
{
    if (m_InFrame)
    {
        Debug::LogError("Renderer: BeginFrame while a frame is open; the open frame is ended first");
        EndFrame();
    }
    m_InFrame = true;
    m_Stats = {};
    // Rects pushed before BeginFrame are dropped here. With m_AppliedClip empty, the backend has
    // to start each frame without a scissor.
    m_ClipStack.clear();
    m_Clip.reset();
    m_AppliedClip.reset();
    OnBeginFrame(clearColor);
}

Rect IRenderer::clipRect() const
{
    Rect output(0, 0, static_cast<float>(m_Width), static_cast<float>(m_Height));
    return m_Clip ? Intersect(*m_Clip, output) : output;
}

void IRenderer::DrawQuad(const Quad& quad, const Texture2D* texture)
{
    if (!m_InFrame)
    {
        Debug::LogError("Renderer: DrawQuad outside BeginFrame/EndFrame is ignored");
        return;
    }
    // Culling comes before the texture check, so a quad outside the clip does not break the batch.
    if (!Bounds(quad).Overlaps(clipRect()))
    {
        ++m_Stats.culledQuads;
        return;
    }
    bool textured = texture != nullptr;
    // The separate flag is compared first because a null texture reference alone cannot tell an
    // untextured batch from one whose texture was destroyed.
    if (!m_Batch.empty() && (textured != m_BatchTextured || (textured && !(m_BatchTexture == texture))))
        Flush();
    if (m_Batch.empty())
    {
        m_BatchTextured = textured;
        m_BatchTexture = texture;
    }
    m_Batch.push_back(quad);
    ++m_Stats.quads;
}

void IRenderer::PushClipRect(const Rect& rect)
{
    // Each entry is already intersected with those below it, so the top alone is the whole clip
    // and a pop restores the previous one.
    m_ClipStack.push_back(m_ClipStack.empty() ? rect : Intersect(m_ClipStack.back(), rect));
    OnClipStackChanged();
}

void IRenderer::PopClipRect()
{
    if (m_ClipStack.empty())
    {
        Debug::LogError("Renderer: PopClipRect without a matching PushClipRect");
        return;
    }
    m_ClipStack.pop_back();
    OnClipStackChanged();
}

void IRenderer::OnClipStackChanged()
{
    std::optional<Rect> clip;
    if (!m_ClipStack.empty())
        clip = m_ClipStack.back();
    if (clip == m_Clip)
        return;
    // Must come before m_Clip changes: Flush reads m_Clip, and the waiting quads belong under the
    // old clip.
    Flush();
    m_Clip = clip;
}

void IRenderer::Flush()
{
    if (m_Batch.empty())
        return;
    const Texture2D* texture = nullptr;
    if (m_BatchTextured)
    {
        texture = m_BatchTexture.Get();
        if (!texture)
        {
            m_Batch.clear();
            return;
        }
    }
    std::optional<Rect> clip;
    if (m_Clip)
        clip = clipRect();
    // Compared at draw time, so push A, draw, pop, push A, draw makes two draw calls but one clip
    // change.
    if (clip != m_AppliedClip)
    {
        OnSetClip(clip);
        m_AppliedClip = clip;
        ++m_Stats.clipChanges;
    }
    OnDrawBatch(texture, m_Batch);
    ++m_Stats.drawCalls;
    m_Batch.clear();
}

void IRenderer::EndFrame()
{
    if (!m_InFrame)
    {
        Debug::LogError("Renderer: EndFrame without BeginFrame");
        return;
    }
    // Flushed while m_Clip still holds, or the last batch would be drawn without its clip.
    Flush();
    if (!m_ClipStack.empty())
        Debug::LogWarning(
            fmt::format("Renderer: {} clip rects still pushed at the end of the frame", m_ClipStack.size()));
    m_ClipStack.clear();
    m_Clip.reset();
    m_BatchTexture.Reset();
    m_InFrame = false;
    ++m_FrameCount;
    OnEndFrame();
}

} // namespace Engine::Render
