/*
 * Turns the live particles of the system on the same object into textured quads, one square per
 * visible particle, each time the mesh is populated. Float properties stored by name act as the
 * material; when all four clip properties are present, they are converted from root-canvas space
 * into this object's space and every square is cut against the result. Enabling and disabling add
 * and remove the object from the list of graphics that are sorted on their own.
 */
#include "Engine/Animation/ParticleSystemRenderer.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/SortingLayer.h"

#include <algorithm>

namespace Engine
{

namespace
{
constexpr float kCanvasUnitsPerWorldUnit = 100;

// Cuts `rect` to `clip`, moving the uvs with the edges; false when nothing is left.
bool Cut(Rect& rect, Rect& uv, const Rect& clip)
{
    // The overlap runs from the larger minimum to the smaller maximum on each axis. Edges that
    // merely touch count as no overlap, which also guarantees that rect.width and rect.height are
    // above zero in the divisions below.
    const float xMin = std::max(rect.xMin(), clip.xMin());
    const float yMin = std::max(rect.yMin(), clip.yMin());
    const float xMax = std::min(rect.xMax(), clip.xMax());
    const float yMax = std::min(rect.yMax(), clip.yMax());
    if (xMin >= xMax || yMin >= yMax)
    {
        return false;
    }
    // Maps a position in the uncut square to its uv. With x from 0 to 20, uv from 0 to 1 and a
    // clip starting at 5, the new left uv is 5 / 20 = 0.25.
    auto u = [&](float x) { return uv.xMin() + (x - rect.xMin()) / rect.width * uv.width; };
    auto v = [&](float y) { return uv.yMin() + (y - rect.yMin()) / rect.height * uv.height; };
    // Both lambdas read rect and uv by reference, so the uvs must be worked out before rect is
    // overwritten.
    uv = Rect::MinMaxRect(u(xMin), v(yMin), u(xMax), v(yMax));
    rect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    return true;
}
} // namespace

float ParticleSystemRenderer::GetMaterialFloat(std::string_view property, float fallback) const
{
    return FindMaterialFloat(property).value_or(fallback);
}

std::optional<float> ParticleSystemRenderer::FindMaterialFloat(std::string_view property) const
{
    // The map's transparent comparator lets the lookup take the string_view without building a
    // std::string.
    const auto it = m_Floats.find(property);
    return it == m_Floats.end() ? std::nullopt : std::optional<float>(it->second);
}

int ParticleSystemRenderer::sortingLayerValue() const
{
    return SortingLayer::GetLayerValueFromName(sortingLayerName);
}

const Texture2D* ParticleSystemRenderer::mainTexture() const
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const Sprite* sprite = system ? system->sprite.Get() : nullptr;
    return sprite ? sprite->texture().get() : nullptr;
}

void ParticleSystemRenderer::OnEnable()
{
    CanvasTraversal::AddSortedGraphic(this);
}

void ParticleSystemRenderer::OnDisable()
{
    CanvasTraversal::RemoveSortedGraphic(this);
}

std::optional<Rect> ParticleSystemRenderer::LocalClip() const
{
    const auto minX = FindMaterialFloat("_MinX");
    const auto minY = FindMaterialFloat("_MinY");
    const auto maxX = FindMaterialFloat("_MaxX");
    const auto maxY = FindMaterialFloat("_MaxY");
    const Canvas* own = canvas();
    // A partly set rectangle counts as none, so particles stay uncut until the last of the four
    // values is set.
    if (!minX || !minY || !maxX || !maxY || !own)
    {
        return std::nullopt;
    }
    const Transform* root = own->rootCanvas()->transform();
    const float x[2] = {*minX * kCanvasUnitsPerWorldUnit, *maxX * kCanvasUnitsPerWorldUnit};
    const float y[2] = {*minY * kCanvasUnitsPerWorldUnit, *maxY * kCanvasUnitsPerWorldUnit};
    Vector2 lo(0, 0), hi(0, 0);
    for (int i = 0; i < 4; ++i)
    {
        // Bit 0 of i picks the x edge and bit 1 the y edge, so 0 to 3 visit all four corners. Two
        // opposite corners would not do, because under rotation any corner can become the extreme
        // one.
        const Vector3 p = transform()->InverseTransformPoint(root->TransformPoint({x[i & 1], y[i >> 1], 0}));
        const Vector2 corner(p.x, p.y);
        lo = i == 0 ? corner : Vector2::Min(lo, corner);
        hi = i == 0 ? corner : Vector2::Max(hi, corner);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

void ParticleSystemRenderer::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect&)
{
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (!system)
    {
        return;
    }
    const Sprite* sprite = system->sprite.Get();
    const Rect spriteUv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
    const std::optional<Rect> clip = LocalClip();
    for (const Particle& p : system->particles())
    {
        // The rectangle is given by its lower corner: a particle at (50, 10) of size 20 covers x
        // 40 to 60 and y 0 to 20.
        Rect rect(p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size);
        // Cut changes its arguments, so each particle starts from a fresh copy of the sprite's
        // uvs.
        Rect uv = spriteUv;
        if (p.size <= 0 || (clip && !Cut(rect, uv, *clip)))
        {
            continue;
        }
        quads.push_back(Render::Quad::FromRect(rect, p.color * color(), uv));
    }
}

} // namespace Engine
