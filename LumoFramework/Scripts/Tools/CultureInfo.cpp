/*
 * Maps letter case and tests word characters by a culture name, and finds the current culture's
 * name. The text functions run through Transform, which decodes UTF-8, lets a predicate pick code
 * points and re-encodes the result. Upper and Lower handle the dotted and dotless i themselves and
 * leave the rest to one shared locale facet. The current name is a process-wide override if one is
 * set, else the name taken from the environment.
 */
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Unicode.h"

#include <cstdlib>
#include <locale>
#include <optional>
#include <stdexcept>

namespace Lumo
{

namespace
{

// The locale is static because the returned facet reference is only valid while a locale holding
// it exists.
const std::ctype<wchar_t>& CaseFacet()
{
    static const std::locale locale = []
    {
        try
        {
            return std::locale("C.UTF-8");
        }
        catch (const std::runtime_error&)
        {
            return std::locale::classic();
        }
    }();
    return std::use_facet<std::ctype<wchar_t>>(locale);
}

bool IsTurkic(std::string_view culture)
{
    // Without a "-" find gives npos and the whole name is the language, so "tr" and "tr-TR" both
    // match. The comparison is case-sensitive.
    std::string_view language = culture.substr(0, culture.find('-'));
    return language == "tr" || language == "az";
}

char32_t Upper(char32_t cp, bool turkic)
{
    if (turkic && cp == U'i')
        return U'\u0130';
    return static_cast<char32_t>(CaseFacet().toupper(static_cast<wchar_t>(cp)));
}

char32_t Lower(char32_t cp, bool turkic)
{
    if (turkic && cp == U'I')
        return U'\u0131';
    // Applies to every culture, so the dotted capital becomes a plain "i" whatever the locale
    // tables say.
    if (cp == U'\u0130')
        return U'i';
    return static_cast<char32_t>(CaseFacet().tolower(static_cast<wchar_t>(cp)));
}

// Marks count as word characters so that CapitalFirstAny does not take the letter after one as the
// start of a new word.
bool IsMark(char32_t cp)
{
    return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
           (cp >= 0x0E47 && cp <= 0x0E4E);
}

// Rewrites every code point for which `pick(previous, current)` is true with `map`.
template <class Pick, class Map>
std::string Transform(std::string_view text, Pick&& pick, Map&& map)
{
    std::string out;
    out.reserve(text.size());
    char32_t previous = 0;
    bool first = true;
    for (size_t pos = 0; pos < text.size();)
    {
        const char32_t cp = Engine::Render::Unicode::DecodeNext(text, pos);
        Engine::AppendUtf8(out, pick(first, previous, cp) ? map(cp) : cp);
        // Keeps the source code point, not the mapped one, so predicates judge the original text.
        previous = cp;
        first = false;
    }
    return out;
}

std::string LocaleCultureName()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        // The first non-empty variable decides, even when it is "C" and yields the invariant name.
        if (value && *value)
            return CultureInfo::NameFromLocale(value);
    }
    return "";
}

// The optional tells "not set" apart from an override that is deliberately the invariant "".
std::optional<std::string>& Override()
{
    static std::optional<std::string> value;
    return value;
}

} // namespace

std::string CultureInfo::NameFromLocale(std::string_view locale)
{
    // The cut comes before the comparison, so "C.UTF-8" is also reduced to "C" and gives "".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX")
        return "";
    std::string name(locale);
    for (char& c : name)
        if (c == '_')
            c = '-';
    return name;
}

const std::string& CultureInfo::CurrentCultureName()
{
    static const std::string fromLocale = LocaleCultureName();
    // A reference to the override does not outlive the next reset, so copy the name to keep it.
    return Override() ? *Override() : fromLocale;
}

void CultureInfo::SetCurrentCulture(std::string name)
{
    Override() = std::move(name);
    Engine::World::RegisterReset("Lumo.CultureInfo", [] { Override().reset(); });
}

char32_t CultureInfo::UpperChar(char32_t cp, std::string_view culture)
{
    return Upper(cp, IsTurkic(culture));
}

char32_t CultureInfo::LowerChar(char32_t cp, std::string_view culture)
{
    return Lower(cp, IsTurkic(culture));
}

bool CultureInfo::IsWordChar(char32_t cp)
{
    return cp == U'_' || IsMark(cp) || CaseFacet().is(std::ctype_base::alnum, static_cast<wchar_t>(cp));
}

std::string CultureInfo::ToUpper(std::string_view text, std::string_view culture)
{
    const bool turkic = IsTurkic(culture);
    return Transform(
        text, [](bool, char32_t, char32_t) { return true; }, [turkic](char32_t cp) { return Upper(cp, turkic); });
}

std::string CultureInfo::ToLower(std::string_view text, std::string_view culture)
{
    const bool turkic = IsTurkic(culture);
    return Transform(
        text, [](bool, char32_t, char32_t) { return true; }, [turkic](char32_t cp) { return Lower(cp, turkic); });
}

std::string CultureInfo::FirstToUpper(std::string_view text, std::string_view culture)
{
    const bool turkic = IsTurkic(culture);
    return Transform(
        text, [](bool first, char32_t, char32_t) { return first; },
        [turkic](char32_t cp) { return Upper(cp, turkic); });
}

// Letters after the first keep their case, and an apostrophe ends a word: "don't stop" gives
// "Don'T Stop".
std::string CultureInfo::CapitalFirstAny(std::string_view text, std::string_view culture)
{
    const bool turkic = IsTurkic(culture);
    return Transform(
        text,
        [](bool first, char32_t previous, char32_t cp) { return IsWordChar(cp) && (first || !IsWordChar(previous)); },
        [turkic](char32_t cp) { return Upper(cp, turkic); });
}

} // namespace Lumo
