#pragma once
// Rich-text markup parsed into styled spans: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>, <size=N>, <b>, each
// closed by its own </tag>. Tags nest; a closing tag pairs with the nearest open tag of its kind. A tag that is
// malformed, unknown, never closed (also one left open inside another pair) or closes nothing is not markup: it
// stays in the text literally, so no character the author typed ever disappears.
// Named colours are the usual rich-text set (red, green, blue, white, black, yellow, cyan, magenta, grey, ...).
// A span's colour is empty while it is the text's own base colour, so layouts can be shared across base colours.
#include "Engine/Math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render
{

struct TextStyle
{
    std::optional<Color> color;
    int size = 14;
    bool bold = false;

    bool operator==(const TextStyle&) const = default;
};

struct StyledSpan
{
    std::string text;
    TextStyle style;

    bool operator==(const StyledSpan&) const = default;
};

class RichText
{
public:
    static constexpr int kMaxSize = 500;

    // Adjacent spans of one style are merged; an empty text gives no span.
    static std::vector<StyledSpan> Parse(std::string_view text, const TextStyle& base);
    // "#RRGGBB", "#RRGGBBAA" (hex digits of either case) or a colour name.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Engine::Render
