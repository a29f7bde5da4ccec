/*
 * Turns link tags into coloured labels and finds the label that a click falls on. Rewrite builds
 * the shown text and stores each link as a range of counted characters; after a draw,
 * BuildClickAreas counts through the laid-out runs and gives each link its rectangles. Both counts
 * have to leave out the same things, namely markup, white space and UTF-8 continuation bytes, or
 * the ranges drift away from the runs. A click is mapped to local coordinates, tested against the
 * rectangles and raised as onHrefClick, which OpenLink hears while the component is enabled.
 */
#include "LumoFramework/Scripts/Framework/UIModule/RichText/HyperLinkText.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/UI/RectTransformUtility.h"
#include "LumoFramework/Scripts/Tools/UrlPolicy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumo
{

namespace
{

// Leaving these out makes the counts independent of blanks and line breaks that the layout may
// keep or drop.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so a two-byte letter counts
// once.
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of a tag ("<" one or more characters other than a line break ">") at `at`, or 0.
size_t TagLength(const std::string& text, size_t at)
{
    if (text[at] != '<')
        return 0;
    // "<b>" gives 3. "<>" and a "<" with no ">" before the line break give 0, so their characters
    // are counted as text.
    for (size_t end = at + 1; end < text.size() && text[end] != '\n'; ++end)
        if (text[end] == '>')
            return end > at + 1 ? end + 1 - at : 0;
    return 0;
}

// Characters of `text` that count: neither inside a tag nor white space.
int CountedChars(const std::string& text)
{
    // "<b>Hi</b> you" counts 5: both tags and the blank are passed over.
    int count = 0;
    for (size_t at = 0; at < text.size();)
    {
        if (const size_t tag = TagLength(text, at))
        {
            at += tag;
            continue;
        }
        if (!IsSpace(text[at]) && !IsContinuation(text[at]))
            ++count;
        ++at;
    }
    return count;
}

// Runs are already laid out, so a "<" in one is a drawn character and counts.
int CountedCharsOfRun(const std::string& text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsSpace(c) && !IsContinuation(c); }));
}

std::string Hex(Engine::Color color)
{
    // Clamping keeps each channel to two digits, so six digits and the terminator fit the buffer.
    // 0.5 becomes 127.5, rounds to 128 and prints as 80. Alpha is not written.
    const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return buffer;
}

// The range covers the whole element, from its "<" to just past "</a>", so the caller can go on
// copying at the end.
struct LinkMatch
{
    size_t begin = 0;
    size_t end = 0;
    std::string href;
    std::string label;
};

// The next "<a href=ADDRESS>label</a>" from `from`: an address without '>' or white space, a label without a
// line break, up to the first "</a>".
bool FindLink(const std::string& text, size_t from, LinkMatch& match)
{
    static constexpr std::string_view open = "<a href=";
    static constexpr std::string_view close = "</a>";
    for (size_t at = text.find(open, from); at != std::string::npos; at = text.find(open, at + 1))
    {
        size_t hrefEnd = at + open.size();
        while (hrefEnd < text.size() && text[hrefEnd] != '>' && !IsSpace(text[hrefEnd]))
            ++hrefEnd;
        // An empty address, or one that meets white space or the end of the text before ">", is no
        // link; the search moves on to the next opening.
        if (hrefEnd == at + open.size() || hrefEnd >= text.size() || text[hrefEnd] != '>')
            continue;
        const size_t labelBegin = hrefEnd + 1;
        const size_t closing = text.find(close, labelBegin);
        // Without a line break the find returns npos, the largest value, so the comparison is
        // false and the label is accepted.
        if (closing == std::string::npos || text.find('\n', labelBegin) < closing)
            continue;
        // For "<a href=x>go</a>" the address is at 8, the label at 10, the closing tag at 12, and
        // the end is 16.
        match = {at, closing + close.size(), text.substr(at + open.size(), hrefEnd - at - open.size()),
                 text.substr(labelBegin, closing - labelBegin)};
        return true;
    }
    return false;
}

} // namespace

void HyperLinkText::Rewrite() const
{
    // The colour is part of the key because its digits are written into the shown text.
    if (m_Rewritten && m_RewrittenFrom == text() && m_RewrittenColor == hyperlinkColor)
        return;
    m_Rewritten = true;
    m_RewrittenFrom = text();
    m_RewrittenColor = hyperlinkColor;
    m_Shown.clear();
    m_HrefInfos.clear();
    const std::string& source = text();
    size_t copied = 0;
    LinkMatch match;
    while (FindLink(source, copied, match))
    {
        m_Shown += source.substr(copied, match.begin - copied);
        HyperlinkInfo info;
        // Ranges exclude their end. "See " gives a start of 3, and the label "my page" adds 6 for
        // an end of 9. The colour strings must form a tag that TagLength passes over, or their
        // characters would widen the range.
        info.startIndex = CountedChars(m_Shown);
        m_Shown += colorStartStr + Hex(hyperlinkColor) + colorMidStr;
        m_Shown += match.label;
        info.endIndex = CountedChars(m_Shown);
        m_Shown += colorEndStr;
        info.linkUrl = match.href;
        m_HrefInfos.push_back(std::move(info));
        copied = match.end;
    }
    // Copies what follows the last link, or the whole text when there is none.
    m_Shown += source.substr(copied);
}

const std::string& HyperLinkText::shownText() const
{
    Rewrite();
    return m_Shown;
}

const std::vector<HyperlinkInfo>& HyperLinkText::hrefInfos() const
{
    Rewrite();
    return m_HrefInfos;
}

void HyperLinkText::OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect)
{
    // The click areas are measured from the layout that the base call draws, so they are built
    // after it.
    Text::OnPopulateMesh(quads, rect);
    BuildClickAreas();
}

void HyperLinkText::BuildClickAreas()
{
    Rewrite();
    // A cached rewrite keeps its old rectangles, so they are dropped first; without a layout no
    // link can then be hit.
    for (HyperlinkInfo& info : m_HrefInfos)
        info.clickAreas.clear();
    const Engine::Render::TextLayout* layout = drawnLayout();
    if (!layout)
        return;
    const float scale = pixelsPerUnit();
    const Engine::Rect& block = drawnRect();
    // The count runs on across lines, as the stored ranges do.
    int counted = 0;
    for (const Engine::Render::TextLine& line : layout->lines())
    {
        const float top = block.yMax() - static_cast<float>(line.top) / scale;
        const float bottom = top - static_cast<float>(line.height) / scale;
        HyperlinkInfo* lineLink = nullptr; // the link whose rectangle this line is growing
        for (const Engine::Render::TextRun& run : line.runs)
        {
            const int chars = CountedCharsOfRun(run.text);
            const int first = counted;
            counted += chars;
            // A blank run leaves lineLink alone, so one rectangle can span the gap between two
            // words of a label.
            if (chars == 0)
                continue;
            // The whole run must lie inside the range. With the range 3 to 9, "my" covers 3 to 5
            // and "page" 5 to 9, so both belong to the link.
            const auto owner = std::find_if(m_HrefInfos.begin(), m_HrefInfos.end(),
                                            [&](const HyperlinkInfo& info)
                                            { return first >= info.startIndex && counted <= info.endIndex; });
            if (owner == m_HrefInfos.end())
            {
                lineLink = nullptr;
                continue;
            }
            const float left = block.x + static_cast<float>(line.x + run.x) / scale;
            const float right = left + static_cast<float>(run.width) / scale;
            // A further run of the same link on this line widens its rectangle. A label that wraps
            // gets a new one per line, because lineLink starts as null on each.
            if (lineLink == &*owner)
            {
                lineLink->clickAreas.back().xMax = std::max(lineLink->clickAreas.back().xMax, right);
                continue;
            }
            lineLink = &*owner;
            lineLink->clickAreas.push_back({left, right, bottom, top});
        }
    }
}

const HyperlinkInfo* HyperLinkText::LinkAt(Engine::Vector2 local) const
{
    // Edges count as inside, and where rectangles overlap the earlier link wins.
    for (const HyperlinkInfo& info : m_HrefInfos)
        for (const ClickAreas& area : info.clickAreas)
            if (local.x >= area.xMin && local.x <= area.xMax && local.y >= area.yMin && local.y <= area.yMax)
                return &info;
    return nullptr;
}

void HyperLinkText::OnPointerClick(Engine::PointerEventData& eventData)
{
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData.position(),
                                                                          eventData.pressEventCamera(), local))
        return;
    if (const HyperlinkInfo* link = LinkAt(local))
    {
        const std::string url = link->linkUrl; // a listener may change the text
        onHrefClick.Invoke(url);
    }
}

void HyperLinkText::OnEnable()
{
    Text::OnEnable();
    // Added here and removed in OnDisable with the same target and method, so switching the
    // component off and on does not open a link twice.
    onHrefClick += Engine::Action<const std::string&>::Bind(this, &HyperLinkText::OpenLink);
}

void HyperLinkText::OnDisable()
{
    onHrefClick -= Engine::Action<const std::string&>::Bind(this, &HyperLinkText::OpenLink);
    Text::OnDisable();
}

void HyperLinkText::OpenLink(const std::string& url)
{
    // The address comes from the text itself, so UrlPolicy decides before the platform gets it; a
    // refused one ends in a warning.
    if (!UrlPolicy::IsAllowed(url, false))
    {
        Engine::Debug::LogWarning("[HyperLinkText] refused to open a link that is not https: " + url);
        return;
    }
    Engine::Application::OpenURL(url);
}

} // namespace Lumo
