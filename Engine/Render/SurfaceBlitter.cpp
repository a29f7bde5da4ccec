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

constexpr uint32_t Div255(uint32_t v)
{
    return v / 255;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Source-over with SDL's straight-alpha arithmetic: the texel is tinted, premultiplied, then laid over the target.
template <bool Colour, bool Alpha>
void BlendSpan(uint8_t* d, const uint8_t* s, int count, SDL_Color tint)
{
    for (int i = 0; i < count; ++i, d += 4, s += 4)
    {
        uint32_t a = Alpha ? Div255(s[3] * uint32_t{tint.a}) : s[3];
        if (a == 0)
            continue;
        uint32_t r = Colour ? Div255(s[0] * uint32_t{tint.r}) : s[0];
        uint32_t g = Colour ? Div255(s[1] * uint32_t{tint.g}) : s[1];
        uint32_t b = Colour ? Div255(s[2] * uint32_t{tint.b}) : s[2];
        if (a == 255)
        {
            d[0] = static_cast<uint8_t>(r);
            d[1] = static_cast<uint8_t>(g);
            d[2] = static_cast<uint8_t>(b);
            d[3] = 255;
            continue;
        }
        const uint32_t keep = 255 - a;
        d[0] = static_cast<uint8_t>(Div255(r * a) + Div255(keep * d[0]));
        d[1] = static_cast<uint8_t>(Div255(g * a) + Div255(keep * d[1]));
        d[2] = static_cast<uint8_t>(Div255(b * a) + Div255(keep * d[2]));
        d[3] = static_cast<uint8_t>(a + Div255(keep * d[3]));
    }
}

void BlendRows(uint8_t* dst, int dstPitch, const uint8_t* src, int srcPitch, int width, int height, SDL_Color tint)
{
    const bool colour = (tint.r & tint.g & tint.b) != 255;
    const bool alpha = tint.a != 255;
    auto span = colour ? (alpha ? &BlendSpan<true, true> : &BlendSpan<true, false>)
                       : (alpha ? &BlendSpan<false, true> : &BlendSpan<false, false>);
    for (int y = 0; y < height; ++y)
        span(dst + static_cast<ptrdiff_t>(y) * dstPitch, src + static_cast<ptrdiff_t>(y) * srcPitch, width, tint);
}

bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out)
{
    return SDL_IntersectRect(&a, &b, &out) == SDL_TRUE;
}

} // namespace

size_t SurfaceBlitter::KeyHash::operator()(const Key& key) const
{
    size_t h = std::hash<const void*>()(key.token) ^ std::hash<uint64_t>()(key.version) * 31;
    for (int v : {key.x, key.y, key.w, key.h, key.width, key.height})
        h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

SurfaceBlitter::SurfaceBlitter(SDL_Surface* target) : m_Target(target), m_Clip{0, 0, target->w, target->h} {}

void SurfaceBlitter::Clear(SDL_Color color)
{
    SDL_FillRect(m_Target, nullptr, SDL_MapRGBA(m_Target->format, color.r, color.g, color.b, color.a));
}

void SurfaceBlitter::SetClip(const SDL_Rect* clip)
{
    const SDL_Rect whole{0, 0, m_Target->w, m_Target->h};
    if (!clip || !Intersect(*clip, whole, m_Clip))
        m_Clip = clip ? SDL_Rect{0, 0, 0, 0} : whole;
}

bool SurfaceBlitter::Takes(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture)
{
    const auto& [tl, tr, br, bl] = corners;
    const bool axisAligned = tl.position.y == tr.position.y && tr.position.x == br.position.x &&
                             br.position.y == bl.position.y && bl.position.x == tl.position.x;
    const bool uniform =
        SameColor(tl.color, tr.color) && SameColor(tl.color, br.color) && SameColor(tl.color, bl.color);
    if (!axisAligned || !uniform || !(br.position.x > tl.position.x) || !(br.position.y > tl.position.y))
        return false;
    if (!texture)
        return true;
    const bool uvAligned = tl.tex_coord.y == tr.tex_coord.y && tr.tex_coord.x == br.tex_coord.x &&
                           br.tex_coord.y == bl.tex_coord.y && bl.tex_coord.x == tl.tex_coord.x;
    return uvAligned && br.tex_coord.x >= tl.tex_coord.x && br.tex_coord.y >= tl.tex_coord.y;
}

// The quad becomes the rect SDL's software renderer would make of it: source rect from the uvs truncated to texels,
// destination rect truncated to pixels; a solid quad is at least one pixel wide and high.
void SurfaceBlitter::Draw(const std::array<SDL_Vertex, 4>& corners, const Texture2D* texture)
{
    const SDL_Vertex& tl = corners[0];
    const SDL_Vertex& br = corners[2];
    const float width = br.position.x - tl.position.x;
    const float height = br.position.y - tl.position.y;
    if (!texture)
    {
        Fill({static_cast<int>(tl.position.x), static_cast<int>(tl.position.y), std::max(static_cast<int>(width), 1),
              std::max(static_cast<int>(height), 1)},
             tl.color);
        return;
    }
    const auto texW = static_cast<float>(texture->width());
    const auto texH = static_cast<float>(texture->height());
    SDL_Rect source{static_cast<int>(tl.tex_coord.x * texW), static_cast<int>(tl.tex_coord.y * texH), 0, 0};
    source.w = static_cast<int>(br.tex_coord.x * texW - static_cast<float>(source.x));
    source.h = static_cast<int>(br.tex_coord.y * texH - static_cast<float>(source.y));
    const SDL_Rect whole{0, 0, texture->width(), texture->height()};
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
    if (source.w == dest.w && source.h == dest.h)
    {
        // Through a copy as well: what is drawn is the texture as of its last Apply().
        SDL_Surface* copy = Scaled(texture, source, dest.w, dest.h);
        if (copy)
            Blit(static_cast<const uint8_t*>(copy->pixels), copy->pitch, {0, 0, dest.w, dest.h}, dest, tint);
        return;
    }
    if (dest.x < 0 || dest.y < 0 || dest.x + dest.w > m_Target->w || dest.y + dest.h > m_Target->h)
    {
        // Past the target's edge the whole rect is scaled first and then cut, so scaling keeps its proportion.
        SDL_Surface* scaled = Scaled(texture, source, dest.w, dest.h);
        if (scaled)
            Blit(static_cast<const uint8_t*>(scaled->pixels), scaled->pitch, {0, 0, dest.w, dest.h}, dest, tint);
        return;
    }
    // Inside the target the clip cuts the source in proportion, and only the visible part is scaled.
    const double scaleX = static_cast<double>(dest.w) / source.w;
    const double scaleY = static_cast<double>(dest.h) / source.h;
    double dx0 = dest.x - m_Clip.x, dy0 = dest.y - m_Clip.y;
    double dx1 = dx0 + dest.w, dy1 = dy0 + dest.h;
    double sx0 = source.x, sy0 = source.y;
    double sx1 = sx0 + source.w, sy1 = sy0 + source.h;
    if (dx0 < 0)
    {
        sx0 -= dx0 / scaleX;
        dx0 = 0;
    }
    if (dx1 > m_Clip.w)
    {
        sx1 -= (dx1 - m_Clip.w) / scaleX;
        dx1 = m_Clip.w;
    }
    if (dy0 < 0)
    {
        sy0 -= dy0 / scaleY;
        dy0 = 0;
    }
    if (dy1 > m_Clip.h)
    {
        sy1 -= (dy1 - m_Clip.h) / scaleY;
        dy1 = m_Clip.h;
    }
    auto round = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect finalSource{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
    SDL_Rect finalDest{round(dx0 + m_Clip.x), round(dy0 + m_Clip.y), round(dx1 - dx0), round(dy1 - dy0)};
    const SDL_Rect whole{0, 0, texture.width(), texture.height()};
    if (!Intersect(finalSource, whole, finalSource) || !Intersect(finalDest, m_Clip, finalDest))
        return;
    SDL_Surface* scaled = Scaled(texture, finalSource, finalDest.w, finalDest.h);
    if (scaled)
        Blit(static_cast<const uint8_t*>(scaled->pixels), scaled->pitch, {0, 0, finalDest.w, finalDest.h}, finalDest,
             tint);
}

SDL_Surface* SurfaceBlitter::Scaled(const Texture2D& texture, const SDL_Rect& source, int width, int height)
{
    const Key key{texture.lifeToken().get(), texture.version(), source.x, source.y, source.w, source.h, width, height};
    auto found = m_Scaled.find(key);
    if (found != m_Scaled.end())
    {
        found->second.lastFrame = m_Frame;
        return found->second.surface.get();
    }
    const Image& image = texture.image();
    SdlSurfacePtr original(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.data()), image.width(), image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32));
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
    m_Bytes += static_cast<size_t>(scaled->pitch) * static_cast<size_t>(height);
    ScaledCopy& copy = m_Scaled[key];
    copy = {texture.lifeToken(), std::move(scaled), m_Frame};
    return copy.surface.get();
}

void SurfaceBlitter::Blit(const uint8_t* pixels, int pitch, SDL_Rect source, SDL_Rect dest, SDL_Color tint)
{
    int w = source.w;
    int h = source.h;
    if (int cut = m_Clip.x - dest.x; cut > 0)
    {
        w -= cut;
        dest.x += cut;
        source.x += cut;
    }
    if (int cut = dest.x + w - m_Clip.x - m_Clip.w; cut > 0)
        w -= cut;
    if (int cut = m_Clip.y - dest.y; cut > 0)
    {
        h -= cut;
        dest.y += cut;
        source.y += cut;
    }
    if (int cut = dest.y + h - m_Clip.y - m_Clip.h; cut > 0)
        h -= cut;
    if (w <= 0 || h <= 0)
        return;
    auto* target = static_cast<uint8_t*>(m_Target->pixels);
    BlendRows(target + static_cast<ptrdiff_t>(dest.y) * m_Target->pitch + dest.x * 4, m_Target->pitch,
              pixels + static_cast<ptrdiff_t>(source.y) * pitch + source.x * 4, pitch, w, h, tint);
}

void SurfaceBlitter::Fill(SDL_Rect rect, SDL_Color color)
{
    if (color.a == 0 || !Intersect(rect, m_Clip, rect))
        return;
    const uint8_t texel[4] = {color.r, color.g, color.b, color.a};
    m_Row.resize(static_cast<size_t>(rect.w) * 4);
    for (size_t i = 0; i < m_Row.size(); i += 4)
        std::copy_n(texel, 4, &m_Row[i]);
    auto* target = static_cast<uint8_t*>(m_Target->pixels);
    BlendRows(target + static_cast<ptrdiff_t>(rect.y) * m_Target->pitch + rect.x * 4, m_Target->pitch, m_Row.data(), 0,
              rect.w, rect.h, SDL_Color{255, 255, 255, 255});
}

void SurfaceBlitter::EndFrame()
{
    const bool overBudget = m_Bytes > kBudgetBytes;
    std::erase_if(m_Scaled,
                  [&](const auto& item)
                  {
                      const ScaledCopy& copy = item.second;
                      const bool drop = !copy.token->alive || m_Frame - copy.lastFrame >= kIdleFrames ||
                                        (overBudget && copy.lastFrame != m_Frame);
                      if (drop)
                          m_Bytes -= static_cast<size_t>(copy.surface->pitch) * static_cast<size_t>(copy.surface->h);
                      return drop;
                  });
    ++m_Frame;
}

} // namespace Engine::Render
