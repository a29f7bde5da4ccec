/*
 * Turns a sprite, or a plain colour without one, into quads for a rect, and reports layout sizes
 * from the same sprite. OnPopulateMesh picks a path by type: a single stretched quad, up to nine
 * slices, or a shape cut by fraction or angle. Borders and sprite rects are in sprite pixels while
 * the drawn rect is in canvas units, and pixelsPerUnit() converts between them for both drawing
 * and layout. Fill cuts are applied alike to positions and uvs, so a partial fill reveals part of
 * the sprite instead of squeezing it.
 */
#include "Engine/UI/Image.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"

#include <array>
#include <cmath>

namespace Engine
{

namespace
{

using Corners = std::array<Vector2, 4>;

// Corners in quad order (bottom-left, top-left, top-right, bottom-right) of a rect given by min and max.
Corners CornersOf(Vector2 min, Vector2 max)
{
    return {Vector2{min.x, min.y}, Vector2{min.x, max.y}, Vector2{max.x, max.y}, Vector2{max.x, min.y}};
}

void AddQuad(std::vector<Render::Quad>& quads, const Corners& xy, const Corners& uv, Color color)
{
    Render::Quad quad;
    quad.position = xy;
    quad.uv = uv;
    quad.color = {color, color, color, color};
    quads.push_back(quad);
}

// Moves the corners of one quadrant so it covers the swept part of its 90 degrees; `corner` is the quad corner
// the sweep turns around.
void RadialCut(Corners& xy, float cos, float sin, bool invert, int corner)
{
    // i0 is the corner turned around, i2 the one diagonally opposite. Moving two corners onto one
    // point is how the quad becomes a triangle: for corner 0, inverted, at 67.5 degrees, i2 and i3
    // both land on the top edge at 41.4% of the width.
    int i0 = corner;
    int i1 = (corner + 1) % 4;
    int i2 = (corner + 2) % 4;
    int i3 = (corner + 3) % 4;
    if ((corner & 1) == 1)
    {
        // Dividing by the larger value stretches the direction until it meets a far side of the
        // quad: one fraction becomes 1, the other is the distance along that side.
        if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        // The branches above changed only the coordinate not read here, so i0 and i2 still span
        // the full extent on this one.
        if (!invert)
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        else
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    }
    else
    {
        if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        }
        else if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (invert)
            xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
    }
}

// False when nothing of the quadrant is left.
bool RadialCut(Corners& xy, Corners& uv, float fill, bool invert, int corner)
{
    if (fill < 0.001f)
        return false;
    // A clockwise sweep starts at the vertical side for even corners and at the horizontal side
    // for odd ones, so the flag flips to keep the same direction on screen.
    if ((corner & 1) == 1)
        invert = !invert;
    // An inverted full quadrant needs no shortcut: its angle becomes 0, and the cut then leaves
    // the corners in place.
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted cut keeps the part beyond the angle, so a fill of 0.25 cuts at 67.5 degrees and
    // leaves 22.5.
    if (invert)
        angle = 1.0f - angle;
    angle *= 90.0f * Mathf::Deg2Rad;
    float cos = std::cos(angle);
    float sin = std::sin(angle);
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

// The sub-rect (fx0..fx1, fy0..fy1 as fractions) of the drawing rect and of the uv rect.
void SubRect(const Rect& v, const Rect& uvRect, float fx0, float fx1, float fy0, float fy1, Corners& xy, Corners& uv)
{
    xy = CornersOf({Mathf::Lerp(v.xMin(), v.xMax(), fx0), Mathf::Lerp(v.yMin(), v.yMax(), fy0)},
                   {Mathf::Lerp(v.xMin(), v.xMax(), fx1), Mathf::Lerp(v.yMin(), v.yMax(), fy1)});
    uv = CornersOf({Mathf::Lerp(uvRect.xMin(), uvRect.xMax(), fx0), Mathf::Lerp(uvRect.yMin(), uvRect.yMax(), fy0)},
                   {Mathf::Lerp(uvRect.xMin(), uvRect.xMax(), fx1), Mathf::Lerp(uvRect.yMin(), uvRect.yMax(), fy1)});
}

} // namespace

bool Image::hasBorder() const
{
    const Sprite* s = sprite();
    if (!s)
        return false;
    Vector4 b = s->border();
    return b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0;
}

// A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. Without a sprite or canvas the missing value counts as 100, and a
// reference of 0 or less gives 1.
float Image::pixelsPerUnit() const
{
    float spritePixels = sprite() ? sprite()->pixelsPerUnit() : 100.0f;
    float reference = 100.0f;
    if (Canvas* c = canvas())
        reference = c->rootCanvas()->referencePixelsPerUnit();
    return reference > 0.0f ? spritePixels / reference : 1.0f;
}

const Texture2D* Image::mainTexture() const
{
    const Sprite* s = sprite();
    return s ? s->texture().get() : nullptr;
}

void Image::SetNativeSize()
{
    const Sprite* s = sprite();
    RectTransform* rect = rectTransform();
    if (!s || !rect)
        return;
    float ppu = pixelsPerUnit();
    // The anchors must coincide for sizeDelta to be the size itself; with stretched anchors it
    // would be added to the anchored span.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

bool Image::snapCornersToPixels() const
{
    return (m_Type == Type::Sliced || m_Type == Type::Tiled) && sprite() && hasBorder();
}

float Image::minWidth() const
{
    // Only the borders resist shrinking, as the middle can stretch or vanish. Simple and Filled
    // images have a minimum of 0.
    if (!sprite() || (m_Type != Type::Sliced && m_Type != Type::Tiled))
        return 0.0f;
    Vector4 b = sprite()->border();
    return (b.x + b.z) / pixelsPerUnit();
}

float Image::preferredWidth() const
{
    if (!sprite())
        return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return minWidth();
    return sprite()->rect().width / pixelsPerUnit();
}

float Image::minHeight() const
{
    if (!sprite() || (m_Type != Type::Sliced && m_Type != Type::Tiled))
        return 0.0f;
    Vector4 b = sprite()->border();
    return (b.y + b.w) / pixelsPerUnit();
}

float Image::preferredHeight() const
{
    if (!sprite())
        return 0.0f;
    if (m_Type == Type::Sliced || m_Type == Type::Tiled)
        return minHeight();
    return sprite()->rect().height / pixelsPerUnit();
}

Rect Image::DrawingRect(const Rect& rect) const
{
    const Sprite* s = sprite();
    if (!m_PreserveAspect || !s || s->rect().width <= 0 || s->rect().height <= 0 || rect.height == 0)
        return rect;
    Rect r = rect;
    Vector2 pivot = rectTransform() ? rectTransform()->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = s->rect().width / s->rect().height;
    float rectRatio = r.width / r.height;
    // The relatively wider sprite keeps the width and loses height, otherwise the reverse. A
    // 200x100 sprite in a 100x100 rect becomes 50 high, and a pivot y of 0.5 moves it up by 25,
    // half of the freed space.
    if (spriteRatio > rectRatio)
    {
        float oldHeight = r.height;
        r.height = r.width / spriteRatio;
        r.y += (oldHeight - r.height) * pivot.y;
    }
    else
    {
        float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    const Sprite* s = sprite();
    if (!s)
    {
        // A fill still cuts a plain colour; the other types need the sprite for their shape and
        // fall back to the whole rect.
        if (m_Type == Type::Filled)
            PopulateFilled(quads, rect);
        else
            quads.push_back(Render::Quad::FromRect(rect, color()));
        return;
    }
    switch (m_Type)
    {
    case Type::Sliced:
    case Type::Tiled:
        // Both branches take rect rather than DrawingRect, so preserveAspect has no effect on
        // Sliced and Tiled.
        if (hasBorder())
            PopulateSliced(quads, rect);
        else
            quads.push_back(Render::Quad::FromRect(rect, color(), s->uvRect()));
        break;
    case Type::Filled:
        PopulateFilled(quads, rect);
        break;
    case Type::Simple:
        quads.push_back(Render::Quad::FromRect(DrawingRect(rect), color(), s->uvRect()));
        break;
    }
}

// Needs a sprite, which OnPopulateMesh checks before calling.
void Image::PopulateSliced(std::vector<Render::Quad>& quads, const Rect& rect) const
{
    const Sprite& s = *sprite();
    float ppu = pixelsPerUnit();
    Vector4 border = s.border() * (1.0f / ppu);
    for (int axis = 0; axis < 2; ++axis)
    {
        // Components axis and axis + 2 are the two opposite borders, left and right or bottom and
        // top. Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, so they meet
        // without overlapping.
        float combined = border[axis] + border[axis + 2];
        float size = rect.size()[axis];
        if (size < combined && combined != 0.0f)
        {
            float ratio = size / combined;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
    const Texture2D& texture = *s.texture();
    float tw = static_cast<float>(texture.width());
    float th = static_cast<float>(texture.height());
    Rect sr = s.rect();
    // The uvs use the unscaled border in pixels, so a squeezed border still shows its whole part
    // of the sprite.
    Vector4 b = s.border();
    // Each entry holds one column edge in x and one row edge in y; the loop combines the x of one
    // entry with the y of another to form the nine cells.
    Vector2 vx[4] = {{rect.xMin(), rect.yMin()},
                     {rect.xMin() + border.x, rect.yMin() + border.y},
                     {rect.xMax() - border.z, rect.yMax() - border.w},
                     {rect.xMax(), rect.yMax()}};
    Vector2 uvs[4] = {{sr.xMin() / tw, sr.yMin() / th},
                      {(sr.xMin() + b.x) / tw, (sr.yMin() + b.y) / th},
                      {(sr.xMax() - b.z) / tw, (sr.yMax() - b.w) / th},
                      {sr.xMax() / tw, sr.yMax() / th}};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
        {
            if (!m_FillCenter && x == 1 && y == 1)
                continue;
            Vector2 min{vx[x].x, vx[y].y};
            Vector2 max{vx[x + 1].x, vx[y + 1].y};
            // A side without a border, or a middle squeezed away, leaves cells of no area, which
            // are dropped.
            if (max.x - min.x <= 0.0f || max.y - min.y <= 0.0f)
                continue;
            AddQuad(quads, CornersOf(min, max), CornersOf({uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}), color());
        }
}

void Image::PopulateFilled(std::vector<Render::Quad>& quads, const Rect& rect) const
{
    if (m_FillAmount < 0.001f)
        return;
    Rect v = DrawingRect(rect);
    Rect uvRect = sprite() ? sprite()->uvRect() : Rect(0, 0, 1, 1);
    Corners xy, uv;
    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical)
    {
        // Origin 1 is Right or Top. An amount of 0.3 from there keeps the range 0.7 to 1.
        bool fromEnd = m_FillOrigin == 1;
        float lo = fromEnd ? 1.0f - m_FillAmount : 0.0f;
        float hi = fromEnd ? 1.0f : m_FillAmount;
        if (m_FillMethod == FillMethod::Horizontal)
            SubRect(v, uvRect, lo, hi, 0.0f, 1.0f, xy, uv);
        else
            SubRect(v, uvRect, 0.0f, 1.0f, lo, hi, xy, uv);
        AddQuad(quads, xy, uv, color());
        return;
    }
    // A full radial fill is one plain quad for every method and origin, without splitting the
    // rect.
    if (m_FillAmount >= 1.0f)
    {
        SubRect(v, uvRect, 0.0f, 1.0f, 0.0f, 1.0f, xy, uv);
        AddQuad(quads, xy, uv, color());
        return;
    }
    if (m_FillMethod == FillMethod::Radial90)
    {
        SubRect(v, uvRect, 0.0f, 1.0f, 0.0f, 1.0f, xy, uv);
        // The origin serves directly as the corner index, since Origin90 lists the corners in quad
        // order.
        if (RadialCut(xy, uv, m_FillAmount, m_FillClockwise, m_FillOrigin))
            AddQuad(quads, xy, uv, color());
    }
    else if (m_FillMethod == FillMethod::Radial180)
    {
        for (int side = 0; side < 2; ++side)
        {
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            // Puts side 0 first in clockwise order for each origin: left half for Bottom, upper
            // for Left, right for Top, lower for Right.
            int even = m_FillOrigin > 1 ? 1 : 0;
            if (m_FillOrigin == 0 || m_FillOrigin == 2)
            {
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            }
            else
            {
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            SubRect(v, uvRect, fx0, fx1, fy0, fy1, xy, uv);
            // Each half takes its share of the doubled amount. At 0.75 clockwise, side 0 gets 1.5,
            // clamped to 1, and side 1 gets 0.5; anticlockwise the halves swap.
            float value = m_FillClockwise ? m_FillAmount * 2.0f - side : m_FillAmount * 2.0f - (1 - side);
            // The corner index works out to the middle of the origin edge: for Bottom, the left
            // half turns around its bottom-right corner (3) and the right half around its
            // bottom-left (0).
            if (RadialCut(xy, uv, Mathf::Clamp01(value), m_FillClockwise, (side + m_FillOrigin + 3) % 4))
                AddQuad(quads, xy, uv, color());
        }
    }
    else
    {
        for (int corner = 0; corner < 4; ++corner)
        {
            float fx0 = corner < 2 ? 0.0f : 0.5f;
            float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f;
            SubRect(v, uvRect, fx0, fx0 + 0.5f, fy0, fy0 + 0.5f, xy, uv);
            // turn is the quadrant's place in clockwise order from the origin. At 0.6 the scaled
            // amount is 2.4, so turns 0 and 1 are full, turn 2 gets 0.4 and turn 3 nothing.
            int turn = (corner + m_FillOrigin) % 4;
            float value = m_FillClockwise ? m_FillAmount * 4.0f - turn : m_FillAmount * 4.0f - (3 - turn);
            // The corner opposite the quadrant's own outer corner is the centre of the rect.
            if (RadialCut(xy, uv, Mathf::Clamp01(value), m_FillClockwise, (corner + 2) % 4))
                AddQuad(quads, xy, uv, color());
        }
    }
}

} // namespace Engine
