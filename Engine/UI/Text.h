#pragma once
// UTF-8 text drawn through the renderer's text layout and its cached textures.
// - Sizes (fontSize, the rect) are canvas units; the text is laid out and rasterised at the root canvas's scale
//   factor, so one texel is one screen pixel on an unscaled object. Scaling the object (a tween) scales the cached
//   texture rather than rasterising again.
// - horizontalOverflow Wrap wraps at the rect's width; Overflow keeps lines whole. verticalOverflow Truncate shows
//   only the lines that fit the rect's height entirely (none when the first does not); Overflow shows all.
// - The block is placed in the rect by alignment; its bottom-left corner lands on a whole screen pixel.
// - Rich text (<color>, <size>, <b>) when supportRichText. The colour's alpha is applied when drawing, so fading
//   never rasterises again; the grey material rasterises in the desaturated colour.
// - As a layout element: preferredWidth is the width of the unwrapped text, preferredHeight the height of the text
//   wrapped at the rect's current width (when wrapping), both in canvas units.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/TextAnchor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{

class Text : public Graphic, public ILayoutElement
{
public:
    enum class HorizontalWrapMode
    {
        Wrap,
        Overflow,
    };
    enum class VerticalWrapMode
    {
        Truncate,
        Overflow,
    };

private:
    ENGINE_COMPONENT_DERIVED(Text, Graphic, m_Text, m_Font, m_FontSize, m_Alignment, m_HorizontalOverflow,
                             m_VerticalOverflow, m_LineSpacing, m_RichText)

public:
    const std::string& text() const { return m_Text; }
    void SetText(std::string value)
    {
        m_Text = std::move(value);
        ++m_Version;
    }
    // nullptr: the default font (Font::GetDefault()).
    Font* font() const { return m_Font.Get(); }
    void SetFont(Font* value)
    {
        m_Font = value;
        ++m_Version;
    }
    int fontSize() const { return m_FontSize; }
    void SetFontSize(int value)
    {
        m_FontSize = Mathf::Clamp(value, 0, Font::kMaxPixelSize);
        ++m_Version;
    }
    TextAnchor alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor value)
    {
        m_Alignment = value;
        ++m_Version;
    }
    HorizontalWrapMode horizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode value) { m_HorizontalOverflow = value; }
    VerticalWrapMode verticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode value) { m_VerticalOverflow = value; }
    float lineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value)
    {
        m_LineSpacing = value;
        ++m_Version;
    }
    bool supportRichText() const { return m_RichText; }
    void SetSupportRichText(bool value)
    {
        m_RichText = value;
        ++m_Version;
    }

    // Screen pixels per canvas unit the text is rasterised at.
    float pixelsPerUnit() const;
    // Clusters of the current text that no face of the font can draw.
    int missingGlyphCount() const;

    const Texture2D* mainTexture() const override { return m_Rendered.texture.get(); }
    bool snapToPixels() const override { return true; }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(std::vector<Render::Quad>& quads, const Rect& rect) override;
    bool bakesGrey() const override { return true; }
    // What is laid out and drawn: text() unless a subclass rewrites it (markup of its own into rich text).
    virtual const std::string& shownText() const { return m_Text; }
    // The layout of the last draw and where its block went in the rect (local units, y up); null before a draw and
    // when the text had no pixels. One layout pixel is 1 / pixelsPerUnit() units.
    const Render::TextLayout* drawnLayout() const { return m_Rendered.layout.get(); }
    const Rect& drawnRect() const { return m_DrawnRect; }

private:
    Render::TextSettings Settings(float wrapWidth, float scale) const;
    // The layout of the current text, remembered per wrap width so layout passes do not rebuild cache keys.
    const Render::TextLayout& LayoutAt(float wrapWidth) const;

    std::string m_Text;
    Ref<Font> m_Font;
    int m_FontSize = 14;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;

    // Bumped by every setter that changes the layout; the memos compare it.
    uint64_t m_Version = 0;
    struct LayoutMemo
    {
        uint64_t version = ~uint64_t{0};
        float wrapWidth = 0.0f;
        float scale = 0.0f;
        const Font* font = nullptr;
        std::shared_ptr<const Render::TextLayout> layout;
    };
    mutable LayoutMemo m_Unwrapped;
    mutable LayoutMemo m_Wrapped;
    // Kept until the next draw: the renderer reads the texture when it flushes its batch.
    Render::RenderedText m_Rendered;
    Rect m_DrawnRect;
};

ENGINE_ENUM(Text::HorizontalWrapMode, Wrap, Overflow)
ENGINE_ENUM(Text::VerticalWrapMode, Truncate, Overflow)

} // namespace Engine
