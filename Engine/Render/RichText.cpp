/*
 * Turns marked-up text into styled spans in three passes. Tokenize cuts the text into literal
 * pieces and well-formed tags, MatchTags pairs opening with closing tags, and Parse walks the
 * tokens with a stack of styles. The matched flag links the last two: a tag without it is appended
 * as ordinary text. Tokens only view the caller's text, while the finished spans own copies.
 */
#include "Engine/Render/RichText.h"

#include <algorithm>
#include <charconv>

namespace Engine::Render
{

namespace
{

enum class TagKind
{
    Color,
    Size,
    Bold,
};

struct Token
{
    std::string_view text;
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    Color color;
    int size = 0;
    bool matched = false;
};

std::optional<Color> NamedColor(std::string_view name)
{
    struct Named
    {
        std::string_view name;
        uint8_t r, g, b;
    };
    static constexpr Named kColors[] = {
        {"aqua", 0, 255, 255},    {"black", 0, 0, 0},           {"blue", 0, 0, 255},       {"brown", 165, 42, 42},
        {"cyan", 0, 255, 255},    {"darkblue", 0, 0, 160},      {"fuchsia", 255, 0, 255},  {"green", 0, 128, 0},
        {"grey", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},       {"magenta", 255, 0, 255},
        {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},          {"olive", 128, 128, 0},    {"orange", 255, 165, 0},
        {"purple", 128, 0, 128},  {"red", 255, 0, 0},           {"silver", 192, 192, 192}, {"teal", 0, 128, 128},
        {"white", 255, 255, 255}, {"yellow", 255, 255, 0},
    };
    // The comparison is exact, so "Red" finds nothing and a colour tag that uses it stays literal.
    for (const Named& c : kColors)
        if (c.name == name)
            return Color::FromBytes(c.r, c.g, c.b);
    return std::nullopt;
}

// `inner` is the text between '<' and '>'.
std::optional<Token> ParseTag(std::string_view inner)
{
    Token tag;
    tag.isTag = true;
    if (!inner.empty() && inner.front() == '/')
    {
        tag.closing = true;
        inner.remove_prefix(1);
        if (inner == "color")
            tag.kind = TagKind::Color;
        else if (inner == "size")
            tag.kind = TagKind::Size;
        else if (inner == "b")
            tag.kind = TagKind::Bold;
        else
            return std::nullopt;
        return tag;
    }
    // The kind needs no setting here, because a new Token is already Bold.
    if (inner == "b")
        return tag;
    if (inner.starts_with("color="))
    {
        auto color = RichText::ParseColor(inner.substr(6));
        if (!color)
            return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *color;
        return tag;
    }
    if (inner.starts_with("size="))
    {
        std::string_view value = inner.substr(5);
        int size = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value: "20px" stops early and "+20" does not parse. An
        // overflowing number sets ec, and 0 or 501 falls outside the range.
        if (ec != std::errc() || end != value.data() + value.size() || size <= 0 || size > RichText::kMaxSize)
            return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flushLiteral = [&](size_t end)
    {
        if (end <= literalStart)
            return;
        Token literal;
        literal.text = text.substr(literalStart, end - literalStart);
        tokens.push_back(literal);
    };
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '<')
            continue;
        // Stopping at either bracket keeps a stray '<' literal: of two in a row, the first meets
        // the second and is skipped, and a tag may then start at the second.
        size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] != '>')
            continue;
        auto tag = ParseTag(text.substr(i + 1, close - i - 1));
        if (!tag)
            continue;
        flushLiteral(i);
        tag->text = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        // The loop's own increment then steps past the '>'.
        i = close;
        literalStart = close + 1;
    }
    flushLiteral(text.size());
    return tokens;
}

// Keeps the indices of the open tags in order. For b, size, /b, /size in that order, /b pairs with
// b and drops the size tag, so /size finds no partner and both size tags stay text.
void MatchTags(std::vector<Token>& tokens)
{
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i)
    {
        Token& token = tokens[i];
        if (!token.isTag)
            continue;
        if (!token.closing)
        {
            open.push_back(i);
            continue;
        }
        // The nearest open tag of the same kind; tags opened after it and still open stay literal.
        auto it = std::find_if(open.rbegin(), open.rend(), [&](size_t o) { return tokens[o].kind == token.kind; });
        if (it == open.rend())
            continue;
        token.matched = tokens[*it].matched = true;
        // The base() of the next reverse iterator is the matched tag's own position, so that tag
        // goes along with everything opened after it. Matched pairs therefore nest strictly, which
        // Parse's stack needs.
        open.erase(std::next(it).base(), open.end());
    }
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value)
{
    if (!value.empty() && value.front() == '#')
        return Color::FromHex(value.substr(1));
    return NamedColor(value);
}

std::vector<StyledSpan> RichText::Parse(std::string_view text, const TextStyle& base)
{
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextStyle> stack{base};
    std::vector<StyledSpan> spans;
    auto append = [&](std::string_view piece)
    {
        if (piece.empty())
            return;
        // Joins text across an empty pair or an unmatched tag, so a literal tag does not split its
        // span.
        if (!spans.empty() && spans.back().style == stack.back())
            spans.back().text.append(piece);
        else
            spans.push_back({std::string(piece), stack.back()});
    };
    for (const Token& token : tokens)
    {
        if (!token.isTag || !token.matched)
        {
            append(token.text);
            continue;
        }
        if (token.closing)
        {
            // Removes the style its partner pushed; since matched pairs nest, the base style at
            // the bottom is never popped.
            stack.pop_back();
            continue;
        }
        // Starts from the enclosing style, so an inner tag changes one property and keeps the
        // others.
        TextStyle style = stack.back();
        if (token.kind == TagKind::Color)
            style.color = token.color;
        else if (token.kind == TagKind::Size)
            style.size = token.size;
        else
            style.bold = true;
        stack.push_back(style);
    }
    return spans;
}

} // namespace Engine::Render
