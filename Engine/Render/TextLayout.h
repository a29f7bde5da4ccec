#pragma once
// Text layout: rich text -> styled spans -> clusters with a font face each -> lines -> shaped runs.
// - Font fallback per cluster: the first face of the font's chain that has every glyph of the cluster; digits,
//   punctuation and spaces stay in the previous cluster's face when it has them, so runs stay long. A cluster no
//   face can draw is counted in missingGlyphCount() (and drawn with the first face's missing-glyph box).
// - Runs (one span, one face, one script) are shaped by SDL_ttf/HarfBuzz with their script tag (Thai for Thai).
// - Wrapping is greedy: break after spaces, and inside Thai (which has no spaces) between the words the Thai
//   dictionary finds. A word wider than the line is broken at a cluster boundary (a Thai leading vowel stays with
//   what follows it, a following vowel with what precedes it). '\n' ends a line. Trailing spaces do not count
//   toward a line's width.
// - Line height is the largest line skip of the line's runs; lines after the first start lineSpacing x the
//   previous line's height lower. The block is as wide as its widest line; lines are aligned inside it by the
//   anchor's horizontal part, and Place() puts the block in a rect by the whole anchor.
// Layout happens in pixels: every size (the base one, <size=N>, wrapWidth) is multiplied by `scale`, the pixels per
// layout unit, so text can be rasterised sharp on a scaled canvas; size() converts back to layout units.
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/Unicode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings
{
    std::shared_ptr<Font> font; // null: Font::GetDefault()
    int fontSize = 14;
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    float wrapWidth = 0.0f; // layout units; 0 or less: no wrapping
    float scale = 1.0f;     // pixels per layout unit
};

struct TextRun
{
    std::string text;
    int face = 0;
    int pixelSize = 0;
    bool bold = false;
    std::optional<Color> color; // empty: the text's base colour
    Unicode::Script script = Unicode::Script::Common;
    int x = 0; // pixels from the line's left edge
    int width = 0;
};

struct TextLine
{
    std::vector<TextRun> runs;
    int x = 0; // pixels from the block's left edge
    int top = 0;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

class TextLayout
{
public:
    static TextLayout Build(std::string_view text, const TextSettings& settings);

    const std::shared_ptr<Font>& font() const { return m_Font; }
    const std::vector<TextLine>& lines() const { return m_Lines; }
    int pixelWidth() const { return m_Width; }
    int pixelHeight() const { return m_Height; }
    // In layout units.
    Vector2 size() const { return {m_Width / m_Scale, m_Height / m_Scale}; }
    int missingGlyphCount() const { return m_MissingCount; }
    // Distinct code points that no face could draw, in order of appearance.
    const std::vector<char32_t>& missingGlyphs() const { return m_Missing; }

    // Where a block of `size` sits inside `rect` (both y up, same units) for `anchor`. A text texture drawn 1:1
    // should have this origin rounded to whole pixels, or it is resampled and blurs.
    static Rect Place(Vector2 size, const Rect& rect, TextAnchor anchor);

private:
    friend class TextLayoutBuilder;

    std::shared_ptr<Font> m_Font;
    std::vector<TextLine> m_Lines;
    int m_Width = 0;
    int m_Height = 0;
    float m_Scale = 1.0f;
    int m_MissingCount = 0;
    std::vector<char32_t> m_Missing;
};

} // namespace Engine::Render
