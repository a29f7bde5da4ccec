#pragma once
// The few Unicode facts text layout needs, kept to the scripts the game ships (Latin incl. Vietnamese, Cyrillic,
// Thai, symbols): UTF-8 decoding, script of a code point, and what glues code points into clusters that a line
// break must not split. Tables are deliberately small ranges rather than the full Unicode database.
#include <cstddef>
#include <string_view>

namespace Engine::Render::Unicode
{

enum class Script
{
    Common,
    Latin,
    Cyrillic,
    Thai,
};

// Decodes one code point at `pos` and advances it; malformed bytes yield U+FFFD and advance by one.
char32_t DecodeNext(std::string_view text, size_t& pos);

Script ScriptOf(char32_t cp);
// HarfBuzz script tag for shaping a run of this script.
const char* ScriptTag(Script script);

// Joins the preceding cluster: combining marks, Thai above/below vowels and tone marks, Sara Am, joiners, variation
// selectors.
bool ExtendsCluster(char32_t cp);
// Thai vowels written before the consonant they follow in speech: no break may come right after them.
bool IsThaiLeadingVowel(char32_t cp);
// Thai following vowels and the repetition mark: no break may come right before them.
bool IsThaiNoBreakBefore(char32_t cp);
// Code points with no glyph by design (controls, joiners, selectors): never counted as missing.
bool IsInvisible(char32_t cp);
bool IsBreakingSpace(char32_t cp);

} // namespace Engine::Render::Unicode
