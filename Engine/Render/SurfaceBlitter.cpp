/*
 * Reduces quads to clipped integer rects, queues them, and paints them into the target surface in
 * one pass at Flush. Clipping happens when a draw is queued, so a later SetClip does not affect
 * it. Textured draws point into the cache of scaled copies, which is why entries are removed only
 * in EndFrame, after the queue has run. Flush walks the queue twice: backwards to find the row
 * pieces each draw still has to paint, then forwards to paint them, so blending keeps its order.
 */
#include "Engine/Render/SurfaceBlitter.h"

#include "Engine/Core/Debug.h"
#include "Engine/Render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine::Render
{

namespace
{

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// False when nothing is shared. Callers pass the same rect as input and as `out`.
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out)
{
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

// One axis of SDL's scaled-blit clipping: the destination [d0, d1) cut to [0, clip), the source in proportion.
void ClipAxis(double& d0, double& d1, double& s0, double& s1, double scale, int clip)
{
    // `scale` is destination pixels per source texel. With d0 = -10 and scale 2, the source start
    // moves 5 texels in and d0 becomes 0.
    if (d0 < 0)
    {
        s0 -= d0 / scale;
        d0 = 0;
    }
    if (d1 > clip)
    {
        s1 -= (d1 - clip) / scale;
        d1 = clip;
    }
}

} // namespace

size_t SurfaceBlitter::KeyHash::operator()(const Key& key) const
{
    // The fields hashed are those that Key's equality compares. Multiplying before each xor makes
    // the order count, so swapped x and y hash differently; a collision only costs an extra
    // comparison.
    size_t h = std::hash<const void*>()(key.token) ^ std::hash<uint64_t>()(key.version) * 31;
    for (int v : {key.x, key.y, key.w, key.h, key.width, key.height})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// The target is read at once for the initial clip, so it must not be null.
SurfaceBlitter::SurfaceBlitter(SDL_Surface* target, std::function<void(int id)> drawExternal)
    : m_Target(target), m_DrawExternal(std::move(drawExternal)), m_Clip{0, 0, target->w, target->h}
{
}

void SurfaceBlitter::Clear(SDL_Color color)
{
    // Runs the earlier draws, so the clear is the first entry of a new queue. It ignores the clip
    // and replaces instead of blending, so a transparent colour clears too.
    Flush();
    m_Pending.push_back({nullptr, {0, 0, m_Target->w, m_Target->h}, {0, 0}, color, true});
}

void SurfaceBlitter::SetClip(const SDL_Rect* clip)
{
    const SDL_Rect whole{0, 0, m_Target->w, m_Target->h};
    // When the rects overlap, Intersect has already written m_Clip. A clip wholly off the target
    // becomes an empty rect, which drops later fills and textured draws, while nullptr restores
    // the whole target.
    if (!clip || !Intersect(*clip, whole, m_Clip))
        m_Clip = clip ? SDL_Rect{0, 0, 0, 0} : whole;
}

bool SurfaceBlitter::Takes(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture)
{
    const auto& [tl, tr, br, bl] = corners;
    // The comparisons are exact: a corner off by a fraction of a pixel leaves the quad to the
    // caller.
    const bool axisAligned = tl.position.y == tr.position.y && tr.position.x == br.position.x &&
                             br.position.y == bl.position.y && bl.position.x == tl.position.x;
    const bool uniform =
        SameColor(tl.color, tr.color) && SameColor(tl.color, br.color) && SameColor(tl.color, bl.color);
    const float width = br.position.x - tl.position.x;
    const float height = br.position.y - tl.position.y;
    // Larger quads are rare and would make copies of their whole size: SDL draws those.
    constexpr auto kMax = static_cast<float>(Image::kMaxDimension);
    // The negated form also refuses NaN, besides empty and mirrored quads.
    if (!axisAligned || !uniform || !(width > 0 && width <= kMax) || !(height > 0 && height <= kMax))
        return false;
    if (!texture)
        return true;
    const bool uvAligned = tl.tex_coord.y == tr.tex_coord.y && tr.tex_coord.x == br.tex_coord.x &&
                           br.tex_coord.y == bl.tex_coord.y && bl.tex_coord.x == tl.tex_coord.x;
    // An equal pair of uvs is accepted; Draw then gets a source without width or height and draws
    // nothing.
    return uvAligned && br.tex_coord.x >= tl.tex_coord.x && br.tex_coord.y >= tl.tex_coord.y;
}

// The quad becomes the rect SDL's software renderer would make of it: source rect from the uvs truncated to texels,
// destination rect truncated to pixels; a solid quad is at least one pixel wide and high.
void SurfaceBlitter::Draw(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture)
{
    // Two opposite corners and one colour describe the quad only because Takes has accepted it.
    const SDL_Vertex& tl = corners[0];
    const SDL_Vertex& br = corners[2];
    const float width = br.position.x - tl.position.x;
    const float height = br.position.y - tl.position.y;
    if (!texture)
    {
        // A solid quad from x 10.7 to 11.2 becomes x 10, width 1. A textured one of that size gets
        // width 0 and is dropped in DrawTextured.
        Fill({static_cast<int>(tl.position.x), static_cast<int>(tl.position.y), std::max(static_cast<int>(width), 1),
              std::max(static_cast<int>(height), 1)},
             tl.color);
        return;
    }
    const auto texW = static_cast<float>(texture->width());
    const auto texH = static_cast<float>(texture->height());
    SDL_Rect source{static_cast<int>(tl.tex_coord.x * texW), static_cast<int>(tl.tex_coord.y * texH), 0, 0};
    // The size is measured from the truncated start: edges at 10.6 and 20.4 texels give x 10 and
    // width 10, where truncating the difference of 9.8 would give 9.
    source.w = static_cast<int>(br.tex_coord.x * texW - static_cast<float>(source.x));
    source.h = static_cast<int>(br.tex_coord.y * texH - static_cast<float>(source.y));
    const SDL_Rect whole{0, 0, texture->width(), texture->height()};
    // Past this test the source has a positive size, which DrawTextured needs for its divisions.
    if (texture->image().empty() || !Intersect(source, whole, source))
        return;
    DrawTextured(*texture, source,
                 {static_cast<int>(tl.position.x), static_cast<int>(tl.position.y), static_cast<int>(width),
                  static_cast<int>(height)},
                 tl.color);
}

void SurfaceBlitter::DrawTextured(const Texture2D& texture, SDL_Rect source, SDL_Rect dest, SDL_Color tint)
{
    if (dest.w <= 0 || dest.h <= 0)
        return;
    // An unscaled rect is drawn through a copy as well, so what is drawn is the texture as of its last Apply(). Past
    // the target's edge the whole rect is scaled first and then cut, so scaling keeps its proportion.
    const bool unscaled = source.w == dest.w && source.h == dest.h;
    if (unscaled || dest.x < 0 || dest.y < 0 || dest.x + dest.w > m_Target->w || dest.y + dest.h > m_Target->h)
    {
        // The key holds no position or clip here, so a quad that moves or slides under the clip
        // keeps using one copy; Blit does the cutting.
        if (const SpanImage* copy = Scaled(texture, source, dest.w, dest.h))
            Blit(*copy, {0, 0, dest.w, dest.h}, dest, tint);
        return;
    }
    // Inside the target the clip cuts the source in proportion, and only the visible part is scaled.
    double dx0 = dest.x - m_Clip.x, dy0 = dest.y - m_Clip.y;
    // Destination edges are relative to the clip's corner, because ClipAxis cuts to a range that
    // starts at 0.
    double dx1 = dx0 + dest.w, dy1 = dy0 + dest.h;
    double sx0 = source.x, sy0 = source.y;
    double sx1 = sx0 + source.w, sy1 = sy0 + source.h;
    // For a source 50 wide drawn 100 wide, the scale is 2. If the clip starts 20 pixels into it,
    // dx0 = -20 moves sx0 by 10, leaving 40 texels for 80 pixels.
    ClipAxis(dx0, dx1, sx0, sx1, static_cast<double>(dest.w) / source.w, m_Clip.w);
    ClipAxis(dy0, dy1, sy0, sy1, static_cast<double>(dest.h) / source.h, m_Clip.h);
    auto round = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect finalSource{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
    SDL_Rect finalDest{round(dx0 + m_Clip.x), round(dy0 + m_Clip.y), round(dx1 - dx0), round(dy1 - dy0)};
    const SDL_Rect whole{0, 0, texture.width(), texture.height()};
    // A quad outside the clip comes out of ClipAxis with a size of zero or less and ends here.
    // Rounding can also push an edge one step too far, which these cuts take back.
    if (!Intersect(finalSource, whole, finalSource) || !Intersect(finalDest, m_Clip, finalDest))
        return;
    if (const SpanImage* scaled = Scaled(texture, finalSource, finalDest.w, finalDest.h))
        Blit(*scaled, {0, 0, finalDest.w, finalDest.h}, finalDest, tint);
}

// The returned pointer stays good until EndFrame drops the entry: the image is held by unique_ptr,
// so growth of the map does not move it. Queued draws depend on this. nullptr means that SDL
// failed, which is logged.
const SpanImage* SurfaceBlitter::Scaled(const Texture2D& texture, const SDL_Rect& source, int width, int height)
{
    // A new texture version makes a new key, so the copy of the old pixels is no longer found and
    // ages out.
    const Key key{texture.lifeToken().get(), texture.version(), source.x, source.y, source.w, source.h, width, height};
    auto found = m_Scaled.find(key);
    if (found != m_Scaled.end())
    {
        found->second.lastFrame = m_Frame;
        return found->second.image.get();
    }
    const Image& pixels = texture.image();
    // Wraps the texture's pixels without copying or owning them. SDL wants a non-const pointer,
    // but the surface is only read from.
    SdlSurfacePtr original(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data()), pixels.width(),
                                                              pixels.height(), 32, pixels.pitch(),
                                                              SDL_PIXELFORMAT_RGBA32));
    SdlSurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    const bool same = source.w == width && source.h == height;
    if (original)
        SDL_SetSurfaceBlendMode(original.get(), SDL_BLENDMODE_NONE);
    if (!original || !scaled ||
        (same ? SDL_BlitSurface(original.get(), &source, scaled.get(), nullptr)
              : SDL_SoftStretchLinear(original.get(), &source, scaled.get(), nullptr)) != 0)
    {
        Debug::LogError(fmt::format("Renderer: cannot scale texture {} to {}x{}: {}", texture.name(), width, height,
                                    SDL_GetError()));
        return nullptr;
    }
    auto image = std::make_unique<SpanImage>(std::move(scaled));
    // Added once when a copy is made and subtracted once when EndFrame drops it, so m_Bytes stays
    // the sum over the map.
    m_Bytes += image->bytes();
    ScaledCopy& copy = m_Scaled[key];
    copy = {texture.lifeToken(), std::move(image), m_Frame};
    return copy.image.get();
}

void SurfaceBlitter::Blit(const SpanImage& image, SDL_Rect part, SDL_Rect dest, SDL_Color tint)
{
    // With the clip at 20 and dest.x at 12, the cut is 8: the part starts 8 columns later and is 8
    // narrower. The size is carried by `part`; the width and height of `dest` are not used.
    if (int cut = m_Clip.x - dest.x; cut > 0)
    {
        part.w -= cut;
        dest.x += cut;
        part.x += cut;
    }
    // Uses the position and width already cut on the left: dest.x 20, width 50 and a clip from 20
    // to 60 leave 10 to remove.
    if (int cut = dest.x + part.w - m_Clip.x - m_Clip.w; cut > 0)
        part.w -= cut;
    if (int cut = m_Clip.y - dest.y; cut > 0)
    {
        part.h -= cut;
        dest.y += cut;
        part.y += cut;
    }
    if (int cut = dest.y + part.h - m_Clip.y - m_Clip.h; cut > 0)
        part.h -= cut;
    if (part.w > 0 && part.h > 0 && tint.a > 0)
        m_Pending.push_back({&image, part, {dest.x, dest.y}, tint, false});
}

void SurfaceBlitter::Fill(SDL_Rect rect, SDL_Color color)
{
    // An invisible fill is dropped here; Clear queues its own entry and so avoids this test.
    if (color.a > 0 && Intersect(rect, m_Clip, rect))
        m_Pending.push_back({nullptr, {0, 0, rect.w, rect.h}, {rect.x, rect.y}, color, false});
}

void SurfaceBlitter::QueueExternal(int id)
{
    // The empty part yields no pieces and no coverage. The id must be 0 or more, since a negative
    // one marks the blitter's own draws.
    m_Pending.push_back({nullptr, {0, 0, 0, 0}, {0, 0}, {}, false, id});
}

void SurfaceBlitter::Flush()
{
    if (m_Pending.empty())
        return;
    m_Coverage.Reset(m_Target->h);
    m_Pieces.clear();
    // In reverse, the coverage seen by each draw holds exactly the draws queued after it.
    for (auto draw = m_Pending.rbegin(); draw != m_Pending.rend(); ++draw)
        Occlude(*draw);
    // The external callback must not queue anything: this loop holds iterators into m_Pending.
    for (const Pending& draw : m_Pending)
        DrawPieces(draw);
    m_Pending.clear();
}

void SurfaceBlitter::Occlude(Pending& draw)
{
    // Opaque texels stay opaque under a tint of full alpha, and their colour does not depend on the target.
    const bool covers = draw.replace || draw.tint.a == 255;
    const int x0 = draw.at.x;
    const int x1 = x0 + draw.part.w;
    draw.firstPiece = static_cast<uint32_t>(m_Pieces.size());
    for (int row = 0; row < draw.part.h; ++row)
    {
        const int y = draw.at.y + row;
        // Gaps are taken before this draw's own coverage is added, or it would hide itself.
        m_Coverage.ForEachGap(y, x0, x1, [&](int a, int b) { m_Pieces.push_back({y, a, b}); });
        if (!covers)
            continue;
        if (!draw.image)
        {
            m_Coverage.Add(y, x0, x1);
            continue;
        }
        // Turns image columns into target columns. With at.x 100 and part.x 8 the shift is 92, so
        // a span at 10 of length 5 covers 102 to 107. Spans are then cut to the draw's own
        // columns.
        const int shift = draw.at.x - draw.part.x;
        for (const SpanImage::Span& span : draw.image->Row(draw.part.y + row))
            if (span.opaque)
                m_Coverage.Add(y, std::max(x0, span.x + shift), std::min(x1, span.x + span.length + shift));
    }
    draw.endPiece = static_cast<uint32_t>(m_Pieces.size());
}

void SurfaceBlitter::DrawPieces(const Pending& draw) const
{
    if (draw.external >= 0)
    {
        m_DrawExternal(draw.external);
        return;
    }
    for (uint32_t k = draw.firstPiece; k < draw.endPiece; ++k)
    {
        const Piece& piece = m_Pieces[k];
        uint8_t* target = TargetAt(piece.x0, piece.y);
        if (!draw.image)
        {
            SpanImage::FillRow(target, piece.x1 - piece.x0, draw.tint, draw.replace);
            continue;
        }
        // The reverse of the shift in Occlude: target column 102 becomes image column 102 - 92 =
        // 10.
        const int shift = draw.part.x - draw.at.x;
        draw.image->DrawRow(target, draw.part.y + piece.y - draw.at.y, piece.x0 + shift, piece.x1 + shift, draw.tint);
    }
}

uint8_t* SurfaceBlitter::TargetAt(int x, int y) const
{
    // The pitch is in bytes and can exceed four times the width. Nothing is checked here; the
    // coordinates come from rects already cut to the target.
    return static_cast<uint8_t*>(m_Target->pixels) + static_cast<ptrdiff_t>(y) * m_Target->pitch + x * 4;
}

void SurfaceBlitter::EndFrame()
{
    // Must come first, as queued draws point at images that may be erased below.
    Flush();
    // Decided once for the whole sweep: over budget, all copies not drawn in this frame go, even
    // if fewer would be enough.
    const bool overBudget = m_Bytes > kBudgetBytes;
    std::erase_if(m_Scaled,
                  [&](const auto& item)
                  {
                      const ScaledCopy& copy = item.second;
                      // A copy last drawn in frame 5 goes at the end of frame 35 when kIdleFrames
                      // is 30. Copies drawn in this frame stay even over budget, unless their
                      // texture is dead.
                      const bool drop = !copy.token->alive || m_Frame - copy.lastFrame >= kIdleFrames ||
                                        (overBudget && copy.lastFrame != m_Frame);
                      if (drop)
                          m_Bytes -= copy.image->bytes();
                      return drop;
                  });
    ++m_Frame;
}

} // namespace Engine::Render
