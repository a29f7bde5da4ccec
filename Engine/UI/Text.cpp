/*
 * Lays out text for measuring and renders it into a texture shown by a single quad. The preferred
 * sizes go through LayoutAt, which reuses a remembered layout while its inputs match, whereas
 * OnPopulateMesh renders afresh through TextRenderer and keeps the result in m_Rendered for
 * mainTexture. Both build their input with Settings, so measuring and drawing agree on font,
 * spacing and scale.
 */
#include "Engine/UI/Text.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine
{

float Text::pixelsPerUnit() const
{
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

Render::TextSettings Text::Settings(float wrapWidth, float scale) const
{
    Render::TextSettings settings;
    if (Font* f = m_Font.Get())
        settings.font = std::shared_ptr<Font>(std::shared_ptr<Font>(), f); // not owned: the asset's source owns it
    settings.fontSize = m_FontSize;
    settings.richText = m_RichText;
    settings.alignment = m_Alignment;
    settings.lineSpacing = m_LineSpacing;
    settings.wrapWidth = wrapWidth;
    settings.scale = scale;
    return settings;
}

const Render::TextLayout& Text::LayoutAt(float wrapWidth) const
{
    float scale = pixelsPerUnit();
    // Separate memos keep an unwrapped width query and a wrapped height query from evicting each
    // other. The wrap width is part of the key, so changing the overflow mode needs no version
    // bump. The returned reference refers to the memo's layout, which a later call may replace.
    LayoutMemo& memo = wrapWidth > 0.0f ? m_Wrapped : m_Unwrapped;
    if (!memo.layout || memo.version != m_Version || memo.wrapWidth != wrapWidth || memo.scale != scale ||
        memo.font != m_Font.Get())
        memo = {m_Version, wrapWidth, scale, m_Font.Get(),
                Render::TextRenderer::Layout(shownText(), Settings(wrapWidth, scale))};
    return *memo.layout;
}

int Text::missingGlyphCount() const
{
    return LayoutAt(0.0f).missingGlyphCount();
}

float Text::preferredWidth() const
{
    if (shownText().empty())
        return 0.0f;
    return LayoutAt(0.0f).size().x;
}

float Text::preferredHeight() const
{
    if (shownText().empty())
        return 0.0f;
    // Zero means no wrapping.
    float wrap = 0.0f;
    if (m_HorizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rect = rectTransform())
            wrap = rect->rect().width;
    return LayoutAt(wrap).size().y;
}

void Text::OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect)
{
    // Dropped first, so empty text leaves no texture or rect from the previous draw.
    m_Rendered = {};
    m_DrawnRect = {};
    const std::string& shown = shownText();
    if (shown.empty())
        return;
    float wrap = m_HorizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0.0f;
    Render::TextSettings settings = Settings(wrap, pixelsPerUnit());
    m_Rendered = Render::TextRenderer::Render(shown, settings, grey() ? Desaturate(color()) : color());
    const Texture2D* texture = m_Rendered.texture.get();
    if (!texture || texture->height() <= 0)
        return;
    const Render::TextLayout& layout = *m_Rendered.layout;
    float scale = settings.scale;
    int visible = layout.pixelHeight();
    if (m_VerticalOverflow == VerticalWrapMode::Truncate && layout.size().y > rect.height + 0.01f)
    {
        visible = 0;
        for (const Render::TextLine& line : layout.lines())
        {
            // Line positions are layout pixels and the rect is in canvas units, hence the
            // division; 0.01 absorbs float error. At scale 2 with 24-pixel lines, a rect 30 high
            // fits lines ending at 12 and 24 but not 36, so visible becomes 48.
            if ((line.top + line.height) / scale > rect.height + 0.01f)
                break;
            visible = line.top + line.height;
        }
        if (visible == 0)
            return;
    }
    visible = Mathf::Min(visible, texture->height());
    Vector2 size{texture->width() / scale, visible / scale};
    Rect placed = Render::TextLayout::Place(size, rect, settings.alignment);
    // Cuts the texture from the bottom: 48 visible rows of 72 give a part of 2/3, so the quad
    // samples v from 1/3 to 1.
    float part = static_cast<float>(visible) / static_cast<float>(texture->height());
    m_DrawnRect = placed;
    // The text colour went into the render call, so the quad is white and carries only the alpha.
    quads.push_back(Render::Quad::FromRect(placed, Color(1, 1, 1, color().a), Rect(0, 1.0f - part, 1, part)));
}

} // namespace Engine
