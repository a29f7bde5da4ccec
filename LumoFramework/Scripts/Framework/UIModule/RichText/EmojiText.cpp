/*
 * Swaps known emoji markers for transparent letters and lays a picture over each of those letters.
 * The base class draws the rewritten string from shownText; OnPopulateMesh then finds the letters
 * in the finished layout and passes matching quads to a child layer. Only order links the two
 * halves: the nth transparent letter takes the nth marker recorded by Rewrite. The marker table is
 * shared by all instances, while the rewritten string is cached in each one.
 */
#include "LumoFramework/Scripts/Framework/UIModule/RichText/EmojiText.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/UICast.h"
#include "LumoFramework/Scripts/Framework/UIModule/RichText/EmojiLayer.h"
#include "LumoFramework/Scripts/Tools/PathHelper.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace Lumo
{

namespace
{

constexpr const char* kLayerName = "EmojiLayer";

// The flag is separate from the map, because an empty map can also be the result of a finished
// load.
struct IndexState
{
    bool loaded = false;
    std::unordered_map<std::string, EmojiInfo> index;
};

IndexState& State()
{
    static IndexState state;
    return state;
}

// The whole string has to be a number: "0.25" parses, while "0.25x" and an empty string give
// nothing.
std::optional<float> ParseFloat(const std::string& text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Empty columns between tabs are kept, so later columns hold their index; an empty one after the
// last tab is dropped.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> columns;
    std::stringstream stream(line);
    std::string column;
    while (std::getline(stream, column, '\t'))
        columns.push_back(column);
    return columns;
}

void LoadIndex(IndexState& state)
{
    // Set before the file is opened, so a missing file is not tried again on every draw, only
    // after ReloadEmojiIndex.
    state.loaded = true;
    const std::string path = PathHelper::streamingAssetsPath() + EmojiText::kIndexPath;
    std::ifstream file(path);
    if (!file)
    {
        Engine::Debug::LogError("[EmojiText] no emoji index at " + path);
        return;
    }
    std::string line;
    std::getline(file, line); // header
    int number = 1;
    while (std::getline(file, line))
    {
        ++number;
        // A file with Windows line ends leaves a carriage return here, which would make a size in
        // the last column fail to parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> columns = SplitTabs(line);
        const auto x = columns.size() > 5 ? ParseFloat(columns[3]) : std::nullopt;
        const auto y = columns.size() > 5 ? ParseFloat(columns[4]) : std::nullopt;
        const auto size = columns.size() > 5 ? ParseFloat(columns[5]) : std::nullopt;
        if (!x || !y || !size || columns[1].empty())
        {
            Engine::Debug::LogWarning("[EmojiText] skipped emoji index line " + std::to_string(number));
            continue;
        }
        // The key must include the brackets, since Rewrite looks up the marker with them. When a
        // marker is listed twice, the later line wins.
        state.index[columns[1]] = {*x, *y, *size, static_cast<int>(columns[1].size())};
    }
}

// The cast is needed because isalnum is undefined for negative values, which bytes of non-ASCII
// text can have.
bool IsMarkerChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// The length of a marker ("[" letters and digits "]") starting at `at`, or 0.
size_t MarkerLength(const std::string& text, size_t at)
{
    if (text[at] != '[')
        return 0;
    size_t end = at + 1;
    while (end < text.size() && IsMarkerChar(text[end]))
        ++end;
    // For "[ab]" at 0 the scan stops at 3 and the length is 4. "[]" and an unclosed "[ab" give 0.
    return end > at + 1 && end < text.size() && text[end] == ']' ? end + 1 - at : 0;
}

} // namespace

const std::unordered_map<std::string, EmojiInfo>& EmojiText::EmojiIndex()
{
    IndexState& state = State();
    if (!state.loaded)
        LoadIndex(state);
    return state.index;
}

void EmojiText::ReloadEmojiIndex()
{
    State() = {};
}

void EmojiText::Awake()
{
    // An existing child of that name is reused, so an object that already carries its layer does
    // not get a second one.
    for (int i = 0; i < transform()->childCount(); ++i)
        if (Engine::GameObject* child = transform()->GetChild(i)->gameObject(); child->name() == kLayerName)
            m_Layer = child->GetComponent<EmojiLayer>();
    if (m_Layer)
        return;
    Engine::GameObject* child = Engine::GameObject::Create(kLayerName, transform(), true);
    auto* rect = Engine::AsRectTransform(child->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    m_Layer = child->AddComponent<EmojiLayer>();
    // The layer covers the whole text and would otherwise be a target for pointer hits itself.
    m_Layer->SetRaycastTarget(false);
}

void EmojiText::Rewrite() const
{
    // The layout asks for the text repeatedly, so the work is redone only when one of its two
    // inputs differs.
    if (m_Rewritten && m_RewrittenFrom == text() && m_RewrittenRich == supportRichText())
        return;
    m_Rewritten = true;
    m_RewrittenFrom = text();
    m_RewrittenRich = supportRichText();
    m_Shown.clear();
    m_Markers.clear();
    if (!supportRichText() || EmojiIndex().empty())
    {
        m_Shown = text();
        return;
    }
    const std::string& source = text();
    // "Hi [smile]" becomes "Hi <color=#00000000>W</color>". The zero alpha hides the letter and
    // also lets EmojiQuads recognise it.
    static const std::string placeholder = "<color=#00000000>W</color>";
    for (size_t at = 0; at < source.size();)
    {
        const size_t length = MarkerLength(source, at);
        const auto found = length > 0 ? EmojiIndex().find(source.substr(at, length)) : EmojiIndex().end();
        // Only one character is copied before the search goes on, so in "[a[smile]" the second
        // bracket still starts a marker.
        if (found == EmojiIndex().end())
        {
            m_Shown += source[at++];
            continue;
        }
        EmojiInfo info = found->second;
        info.len = static_cast<int>(length);
        m_Markers.push_back(info);
        m_Shown += placeholder;
        at += length;
    }
}

const std::string& EmojiText::shownText() const
{
    Rewrite();
    return m_Shown;
}

std::vector<Engine::Render::Quad> EmojiText::EmojiQuads() const
{
    std::vector<Engine::Render::Quad> quads;
    const Engine::Render::TextLayout* layout = drawnLayout();
    if (!layout || m_Markers.empty())
        return quads;
    const float scale = pixelsPerUnit();
    const Engine::Rect& block = drawnRect();
    size_t next = 0;
    for (const Engine::Render::TextLine& line : layout->lines())
    {
        // Layout values are pixels counted downwards, while the rectangle's y grows upwards. With
        // yMax 50, line.top 20 and scale 2, the top is 40.
        const float top = block.yMax() - static_cast<float>(line.top) / scale;
        const bool visible = top - static_cast<float>(line.height) / scale >= block.y - 0.01f;
        for (const Engine::Render::TextRun& run : line.runs)
        {
            if (run.text != "W" || !run.color || run.color->a > 0.0f || next >= m_Markers.size())
                continue;
            // The marker is used up even on a line below the rectangle, or the following letters
            // would get the wrong pictures.
            const EmojiInfo& info = m_Markers[next++];
            if (!visible)
                continue;
            // A run 40 pixels wide at scale 2 gives a side of 20, or 16 without EMOJI_LARGE, which
            // is then moved right by 2 to stay centred.
            const float side = static_cast<float>(run.width) / scale * (EMOJI_LARGE ? 1.0f : 0.8f);
            const float left = block.x + static_cast<float>(line.x + run.x) / scale +
                               (static_cast<float>(run.width) / scale - side) / 2;
            const float bottom = top - static_cast<float>(line.height) / scale / 2 - side / 2;
            // White keeps the picture's own colours, and the text's alpha lets it fade together
            // with the text.
            Engine::Render::Quad quad =
                Engine::Render::Quad::FromRect({left, bottom, side, side}, {1, 1, 1, color().a});
            // The cell, inset by 1/64 of its size so neighbouring cells never bleed in.
            const float s = info.size;
            const float i = s / 64;
            // Corners run bottom left, top left, top right, bottom right. For x 0.5 and size 0.25,
            // u goes from 0.50390625 to 0.74609375.
            quad.uv = {Engine::Vector2{info.x + i, info.y + i}, Engine::Vector2{info.x + i, info.y + s - i},
                       Engine::Vector2{info.x + s - i, info.y + s - i}, Engine::Vector2{info.x + s - i, info.y + i}};
            quads.push_back(quad);
        }
    }
    return quads;
}

void EmojiText::OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect)
{
    // The base call comes first, because EmojiQuads reads the layout and rectangle of this draw.
    Text::OnPopulateMesh(quads, rect);
    EmojiLayer* layer = m_Layer.Get();
    if (!layer)
        return;
    // The quads are in the text's local space, whose origin is its pivot, so the child needs the
    // same pivot for them to land in place.
    if (Engine::RectTransform* own = rectTransform())
        Engine::AsRectTransform(layer->transform())->SetPivot(own->pivot());
    layer->SetQuads(m_EmojiSheet.Get(), EmojiQuads());
}

const std::vector<Engine::Render::Quad>& EmojiText::emojiQuads() const
{
    static const std::vector<Engine::Render::Quad> none;
    return m_Layer ? m_Layer->quads() : none;
}

} // namespace Lumo
