/*
 * Splits styled text into clusters, gives each a font face and script, wraps them into lines and
 * measures the runs to place them. The builder's constructor does the clustering and marks where
 * lines may start; Build then cuts lines, and Finish aligns and stacks them once the widest is
 * known. Clusters are byte ranges in one shared text, so neighbours with the same style, face and
 * script can be measured and emitted as a single run.
 */
#include "Engine/Render/TextLayout.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/RichText.h"
#include "Engine/Render/ThaiWordBreaker.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace Engine::Render
{

namespace
{

using Unicode::Script;

// The share of the free width that goes to the left of the text.
float HorizontalFactor(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

// The share of the free height that goes below the text. With y up, the upper anchors, handled by
// the default case, put all of it below and return 1.
float VerticalFactor(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 0.0f;
    default:
        return 1.0f;
    }
}

// The smallest unit of layout: a base code point with the marks that extend it. Lines and runs
// begin and end at cluster edges, so a mark is not parted from its base.
struct Cluster
{
    // Byte offsets into the builder's m_Text, not into the caller's string, which can hold markup
    // and dropped characters.
    size_t begin = 0;
    size_t end = 0;
    int span = 0;
    int face = 0;
    char32_t base = 0;
    Script script = Script::Common;
    bool thai = false;
    bool space = false;
    bool newline = false;
    bool breakBefore = false; // a line may start here
    bool splitBefore = true;  // a word too wide for the line may be cut here
};

// The size is in final pixels, already scaled and clamped. An empty colour means the span sets
// none.
struct SpanStyle
{
    int pixelSize = 0;
    bool bold = false;
    std::optional<Color> color;
};

} // namespace

class TextLayoutBuilder
{
public:
    // Keeps a reference to `settings`, which must outlive the builder.
    TextLayoutBuilder(std::string_view text, const TextSettings& settings) : m_Settings(settings)
    {
        m_Out.m_Font = settings.font ? settings.font : Font::GetDefault();
        m_Out.m_Scale = settings.scale > 0 ? settings.scale : 1.0f;
        m_Font = m_Out.m_Font.get();
        TextStyle base{std::nullopt, settings.fontSize, settings.bold};
        std::vector<StyledSpan> spans =
            settings.richText ? RichText::Parse(text, base) : std::vector<StyledSpan>{{std::string(text), base}};
        for (const StyledSpan& span : spans)
            AddSpan(span);
        // A cluster is closed when the next one starts, so the last needs closing by hand, before
        // the Thai runs are searched.
        FinishCluster();
        MarkThaiWordBreaks();
    }

    // Moves the result out, so it can be called once per builder.
    TextLayout Build()
    {
        // Empty text gives a layout without lines and must skip Finish, which reads the last line.
        if (m_Clusters.empty())
            return std::move(m_Out);
        // Widths are measured in scaled pixels, so the limit is scaled too. 0 turns wrapping off.
        float wrap = m_Settings.wrapWidth > 0 ? m_Settings.wrapWidth * m_Out.m_Scale : 0.0f;
        size_t i = 0;
        while (true)
        {
            size_t end = LineEnd(i, wrap);
            EmitLine(i, end);
            i = end;
            // The newline belongs to neither line. When it is the last cluster, an empty line
            // follows: "a\n" gives two lines and "a\n\n" three.
            if (i < m_Clusters.size() && m_Clusters[i].newline)
            {
                ++i;
                if (i == m_Clusters.size())
                    EmitLine(i, i);
            }
            if (i >= m_Clusters.size())
                break;
        }
        Finish();
        return std::move(m_Out);
    }

private:
    void AddSpan(const StyledSpan& span)
    {
        int px = Mathf::Clamp(Mathf::RoundToInt(span.style.size * m_Out.m_Scale), 1, Font::kMaxPixelSize);
        m_Styles.push_back({px, span.style.bold, span.style.color});
        int spanIndex = static_cast<int>(m_Styles.size()) - 1;
        size_t pos = 0;
        while (pos < span.text.size())
        {
            char32_t cp = Unicode::DecodeNext(span.text, pos);
            // Must come before the control character test, which would drop the tab.
            if (cp == '\t')
                cp = ' ';
            // Also drops carriage returns, so "\r\n" makes one line break.
            if (cp != '\n' && cp < 0x20)
                continue;
            // A mark does not join a space, a newline or a cluster of another span; it then starts
            // a cluster of its own.
            bool joins = m_Open && !m_Current.newline && !m_Current.space && m_Current.span == spanIndex &&
                         Unicode::ExtendsCluster(cp);
            if (!joins)
            {
                // Closing reads and clears m_CodePoints, so it has to happen before the new code
                // point is added.
                FinishCluster();
                m_Open = true;
                m_Current = {};
                m_Current.begin = m_Text.size();
                m_Current.span = spanIndex;
                m_Current.base = cp;
                m_Current.newline = cp == '\n';
                m_Current.space = Unicode::IsBreakingSpace(cp);
            }
            AppendUtf8(m_Text, cp);
            m_Current.end = m_Text.size();
            m_CodePoints.push_back(cp);
        }
    }

    // Invisible code points are ignored, so a missing glyph for one does not push the cluster to
    // another face.
    bool FaceProvidesAll(int face) const
    {
        return std::all_of(m_CodePoints.begin(), m_CodePoints.end(),
                           [&](char32_t cp) { return Unicode::IsInvisible(cp) || m_Font->Provides(face, cp); });
    }

    int PickFace()
    {
        int previous = m_Clusters.empty() ? -1 : m_Clusters.back().face;
        // Punctuation, digits and spaces stay in the preceding face if it has them, which keeps
        // runs from breaking at each of them.
        if (previous >= 0 && Unicode::ScriptOf(m_Current.base) == Script::Common && FaceProvidesAll(previous))
            return previous;
        for (int face = 0; face < m_Font->faceCount(); ++face)
            if (FaceProvidesAll(face))
                return face;
        // No face has the whole cluster, so the base decides, with face 0 when none has the base
        // either. What this face lacks is counted at each occurrence but listed once.
        int face = std::max(0, m_Font->FaceFor(m_Current.base));
        for (char32_t cp : m_CodePoints)
            if (!Unicode::IsInvisible(cp) && !m_Font->Provides(face, cp))
            {
                ++m_Out.m_MissingCount;
                if (std::find(m_Out.m_Missing.begin(), m_Out.m_Missing.end(), cp) == m_Out.m_Missing.end())
                    m_Out.m_Missing.push_back(cp);
            }
        return face;
    }

    // Does nothing without an open cluster. It compares with the last stored cluster, so clusters
    // must be finished in text order.
    void FinishCluster()
    {
        if (!m_Open)
            return;
        m_Open = false;
        Cluster& c = m_Current;
        Script own = Unicode::ScriptOf(c.base);
        c.thai = own == Script::Thai;
        // A newline draws nothing, so it takes the face before it without a search and is not
        // reported as missing. The face still matters for the height of an empty line.
        if (c.newline)
            c.face = m_Clusters.empty() ? 0 : m_Clusters.back().face;
        else
            c.face = PickFace();
        // Digits, punctuation and spaces are shaped with the script they sit in, when they share its face.
        bool inherits = own == Script::Common && !m_Clusters.empty() && m_Clusters.back().face == c.face;
        // After a Thai word, "12" takes the Thai script if it has the same face, so word and
        // digits can form one run within a span.
        c.script = inherits ? m_Clusters.back().script : own;
        if (!m_Clusters.empty())
        {
            const Cluster& prev = m_Clusters.back();
            // Only the first cluster after a group of spaces may start a line; the spaces stay at
            // the end of the line before.
            bool afterSpace = prev.space && !c.space;
            c.breakBefore = prev.newline || afterSpace;
            // A leading vowel stays with what follows it, a following vowel with what precedes it.
            c.splitBefore = !(prev.thai && c.thai) ||
                            (!Unicode::IsThaiLeadingVowel(prev.base) && !Unicode::IsThaiNoBreakBefore(c.base));
        }
        m_Clusters.push_back(c);
        m_CodePoints.clear();
    }

    // Inside each run of Thai clusters a line may start where a word starts.
    void MarkThaiWordBreaks()
    {
        size_t n = m_Clusters.size();
        for (size_t a = 0; a < n;)
        {
            size_t b = a + 1;
            if (m_Clusters[a].thai)
                while (b < n && m_Clusters[b].thai)
                    ++b;
            // Style spans are not looked at, so a word whose colour changes midway is still
            // searched as one piece. A single cluster has no inner break to find.
            if (b - a > 1)
                MarkThaiRun(a, b);
            a = b;
        }
    }

    void MarkThaiRun(size_t a, size_t b)
    {
        std::u32string text;
        std::vector<size_t> starts; // code point offset of each cluster in `text`
        for (size_t i = a; i < b; ++i)
        {
            starts.push_back(text.size());
            for (size_t pos = m_Clusters[i].begin; pos < m_Clusters[i].end;)
                text += Unicode::DecodeNext(m_Text, pos);
        }
        // The breaks are code point offsets and must be sorted for the binary search. Clusters of
        // 1, 2 and 1 code points start at 0, 1 and 3: a break at 3 lets the third start a line,
        // while one at 2 falls inside a cluster and is ignored.
        std::optional<std::vector<size_t>> words = ThaiWordBreaker::FindBreaks(text);
        // Starts at the second cluster; the first keeps the break FinishCluster gave it. Without
        // word data, any permitted split point counts as a break.
        for (size_t i = a + 1; i < b; ++i)
        {
            Cluster& c = m_Clusters[i];
            c.breakBefore = words ? std::binary_search(words->begin(), words->end(), starts[i - a]) : c.splitBefore;
        }
    }

    bool SameRun(const Cluster& a, const Cluster& b) const
    {
        return a.span == b.span && a.face == b.face && a.script == b.script;
    }

    TTF_Font* Handle(const Cluster& c) const
    {
        const SpanStyle& style = m_Styles[c.span];
        TTF_Font* handle = m_Font->Handle(c.face, style.pixelSize, style.bold);
        // The script is a setting of the font object, so it is set again on each call; a handle
        // used before may still carry another script.
        if (handle)
            TTF_SetFontScriptName(handle, Unicode::ScriptTag(c.script));
        return handle;
    }

    // Needs at least one cluster, all of one run. The text is measured as a whole, because kerning
    // and shaping make its width differ from the sum of its clusters. Without a font, or if
    // measuring fails, the width is 0.
    int MeasureRun(size_t begin, size_t end) const
    {
        TTF_Font* handle = Handle(m_Clusters[begin]);
        if (!handle)
            return 0;
        std::string text = m_Text.substr(m_Clusters[begin].begin, m_Clusters[end - 1].end - m_Clusters[begin].begin);
        int w = 0, h = 0;
        TTF_SizeUTF8(handle, text.c_str(), &w, &h);
        return w;
    }

    template <class F>
    void ForEachRun(size_t begin, size_t end, F&& f) const
    {
        size_t runStart = begin;
        for (size_t i = begin + 1; i <= end; ++i)
            if (i == end || !SameRun(m_Clusters[i], m_Clusters[runStart]))
            {
                f(runStart, i);
                runStart = i;
            }
    }

    int Width(size_t begin, size_t end) const
    {
        int width = 0;
        if (begin < end)
            ForEachRun(begin, end, [&](size_t a, size_t b) { width += MeasureRun(a, b); });
        return width;
    }

    // Returns `begin` when the range holds only spaces.
    size_t TrimSpaces(size_t begin, size_t end) const
    {
        while (end > begin && m_Clusters[end - 1].space)
            --end;
        return end;
    }

    // End (exclusive) of the line starting at `start`: at a newline, at the end, or at the last break that fits.
    size_t LineEnd(size_t start, float wrap) const
    {
        size_t n = m_Clusters.size();
        size_t fitted = start;
        size_t j = start;
        while (j < n && !m_Clusters[j].newline)
        {
            // Each step adds the stretch up to the next permitted break and measures again from
            // the line's start, as runs can merge across the join.
            size_t k = j + 1;
            while (k < n && !m_Clusters[k].newline && !m_Clusters[k].breakBefore)
                ++k;
            // Trailing spaces do not count. With words 40 and 50 wide, a space of 10 and a limit
            // of 80, the first word fits, both together need 100, and the line ends after the
            // space.
            if (wrap > 0 && Width(start, TrimSpaces(start, k)) > wrap)
            {
                // False if this is the line's first word or only spaces precede it. Breaking there
                // would leave an empty line, so the word itself is cut.
                if (TrimSpaces(start, fitted) > start)
                    return fitted;
                return SplitWord(start, j, k, wrap);
            }
            fitted = j = k;
        }
        return j;
    }

    // End of a line that holds only the start of the word [word, next), which is wider than the line: the last
    // split point that fits, or the first one when none does (a line holds at least one cluster).
    size_t SplitWord(size_t start, size_t word, size_t next, float wrap) const
    {
        // Starting one past the word's first cluster makes every line advance, which keeps Build's
        // loop from running forever on a tiny limit.
        size_t end = word + 1;
        while (end < next && !m_Clusters[end].splitBefore)
            ++end;
        // With clusters 10 wide, a limit of 35 and splits allowed everywhere, widths 20 and 30
        // pass and 40 stops the loop, so three clusters stay.
        for (size_t m = end + 1; m < next && Width(start, m) <= wrap; ++m)
            if (m_Clusters[m].splitBefore)
                end = m;
        return end;
    }

    void EmitLine(size_t begin, size_t end)
    {
        TextLine line;
        // Trailing spaces are neither drawn nor counted in the width, so they do not shift centred
        // or right-aligned lines.
        size_t trimmed = TrimSpaces(begin, end);
        if (begin < trimmed)
            ForEachRun(begin, trimmed,
                       [&](size_t a, size_t b)
                       {
                           const SpanStyle& style = m_Styles[m_Clusters[a].span];
                           TextRun run;
                           run.text = m_Text.substr(m_Clusters[a].begin, m_Clusters[b - 1].end - m_Clusters[a].begin);
                           run.face = m_Clusters[a].face;
                           run.pixelSize = style.pixelSize;
                           run.bold = style.bold;
                           run.color = style.color;
                           run.script = m_Clusters[a].script;
                           // The width so far is the run's start, so it must be read before this
                           // run is added to it.
                           run.x = line.width;
                           run.width = MeasureRun(a, b);
                           line.width += run.width;
                           AddMetrics(line, Handle(m_Clusters[a]));
                           line.runs.push_back(std::move(run));
                       });
        // Also true for a line of spaces only. After a final newline `begin` equals the cluster
        // count, so the index is held to the last cluster.
        if (line.runs.empty())
        {
            // An empty line is as tall as the font of the text around it.
            size_t at = std::min(begin, m_Clusters.size() - 1);
            AddMetrics(line, Handle(m_Clusters[at]));
        }
        m_Out.m_Lines.push_back(std::move(line));
    }

    static void AddMetrics(TextLine& line, TTF_Font* handle)
    {
        if (!handle)
            return;
        // The tallest font on the line decides, and ascent and height may come from different
        // runs.
        line.ascent = std::max(line.ascent, TTF_FontAscent(handle));
        line.height = std::max(line.height, TTF_FontLineSkip(handle));
    }

    void Finish()
    {
        // Lines are aligned within the widest line, not within the wrap width.
        int width = 0;
        for (const TextLine& line : m_Out.m_Lines)
            width = std::max(width, line.width);
        float factor = HorizontalFactor(m_Settings.alignment);
        int top = 0;
        for (size_t i = 0; i < m_Out.m_Lines.size(); ++i)
        {
            TextLine& line = m_Out.m_Lines[i];
            // In a block 100 wide, a centred line of 60 starts at (100 - 60) * 0.5 = 20.
            line.x = Mathf::RoundToInt((width - line.width) * factor);
            line.top = top;
            top += Mathf::RoundToInt(line.height * m_Settings.lineSpacing);
        }
        m_Out.m_Width = width;
        m_Out.m_Height = std::max(0, m_Out.m_Lines.back().top + m_Out.m_Lines.back().height);
    }

    const TextSettings& m_Settings;
    TextLayout m_Out;
    const Font* m_Font = nullptr;
    // The text that is laid out, with tabs turned into spaces and other control characters except
    // newlines removed.
    std::string m_Text;
    std::vector<SpanStyle> m_Styles;
    std::vector<Cluster> m_Clusters;
    Cluster m_Current;
    bool m_Open = false;
    // The code points of the open cluster only, which PickFace checks against the faces.
    std::vector<char32_t> m_CodePoints;
};

TextLayout TextLayout::Build(std::string_view text, const TextSettings& settings)
{
    return TextLayoutBuilder(text, settings).Build();
}

// A block of 40 x 20 at UpperCenter in a 100 x 50 rect at the origin gets x 30 and y 30, so its
// top meets the rect's. A block larger than the rect is not shrunk: the free space turns negative
// and it overhangs on the sides away from the anchor.
Rect TextLayout::Place(Vector2 size, const Rect& rect, TextAnchor anchor)
{
    float x = rect.xMin() + (rect.width - size.x) * HorizontalFactor(anchor);
    float y = rect.yMin() + (rect.height - size.y) * VerticalFactor(anchor);
    return {x, y, size.x, size.y};
}

} // namespace Engine::Render
