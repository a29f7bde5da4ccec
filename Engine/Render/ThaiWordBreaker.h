#pragma once
// Word boundaries in Thai text, which writes no spaces between words: the system's dictionary-based Thai breaker
// (libthai) finds them. One breaker serves the process; its dictionary loads on first use.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Render
{

class ThaiWordBreaker
{
public:
    // Code point offsets, ascending and inside (0, text.size()), where a word starts in a run of Thai `text`. Empty
    // when the dictionary cannot be loaded (logged once): the caller keeps its own rule.
    static std::optional<std::vector<size_t>> FindBreaks(std::u32string_view text);
};

} // namespace Engine::Render
