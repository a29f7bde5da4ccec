#pragma once
// The device's culture as far as texts need it: its name, and letter case by its rules.
//
// Decisions:
// - The current culture is the desktop's locale ($LC_ALL, then $LC_MESSAGES, then $LANG; "tr_TR.UTF-8" gives
//   "tr-TR"), read once; "C", "POSIX" or nothing give the invariant culture "". Tests set one with
//   SetCurrentCulture; World::Reset goes back to the locale's.
// - Case mapping is per code point, by the Unicode simple mappings (the C.UTF-8 locale's tables, ASCII when that
//   locale is missing), so a text keeps its length in characters. Turkish and Azerbaijani ("tr", "az") map
//   i <-> İ (U+0130) and ı (U+0131) <-> I; every other culture and the invariant one use the plain mappings.
// - A word character is a letter, a digit, a combining mark or "_"; a word starts at a word character that does
//   not follow one (the regular expression "\b\w").
// - Texts are UTF-8; malformed bytes become U+FFFD.
#include <string>
#include <string_view>

namespace Lumo
{

class CultureInfo
{
public:
    static const std::string& CurrentCultureName();
    static void SetCurrentCulture(std::string name);

    static std::string ToUpper(std::string_view text, std::string_view culture);
    static std::string ToLower(std::string_view text, std::string_view culture);
    static std::string ToUpper(std::string_view text) { return ToUpper(text, CurrentCultureName()); }
    static std::string ToLower(std::string_view text) { return ToLower(text, CurrentCultureName()); }
    static std::string ToUpperInvariant(std::string_view text) { return ToUpper(text, ""); }
    static std::string ToLowerInvariant(std::string_view text) { return ToLower(text, ""); }

    // The first character upper-cased by the culture, the rest unchanged.
    static std::string FirstToUpper(std::string_view text, std::string_view culture);
    // The first character of every word upper-cased by the culture, the rest unchanged.
    static std::string CapitalFirstAny(std::string_view text, std::string_view culture);

    // One code point by the culture's rules, and the word-character test of "\w".
    static char32_t UpperChar(char32_t cp, std::string_view culture);
    static char32_t LowerChar(char32_t cp, std::string_view culture);
    static bool IsWordChar(char32_t cp);

    // "tr_TR.UTF-8" -> "tr-TR"; "C", "POSIX" and "" -> "".
    static std::string NameFromLocale(std::string_view locale);
};

} // namespace Lumo
