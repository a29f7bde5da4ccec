/*
 * Decodes UTF-8 one code point at a time and classifies code points by fixed ranges for script
 * choice, clustering and line breaking. The functions keep no state; DecodeNext moves the caller's
 * position forward.
 */
#include "Engine/Render/Unicode.h"

namespace Engine::Render::Unicode
{

namespace
{

constexpr bool In(char32_t cp, char32_t lo, char32_t hi)
{
    return cp >= lo && cp <= hi;
}

} // namespace

// Needs pos < text.size(). Bad input yields U+FFFD and advances one byte, so a loop always
// progresses and a valid character after a stray lead byte survives: C3 41 gives U+FFFD, then 'A'.
char32_t DecodeNext(std::string_view text, size_t& pos)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size())
    {
        ++pos;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead byte. For E0 B8 81 it leaves 0, then the loop
    // makes 0x38 and 0xE01.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
    {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
        {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms, indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes
    // must reach.
    static constexpr char32_t kMinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[length] || cp > 0x10FFFF || In(cp, 0xD800, 0xDFFF))
    {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return cp;
}

Script ScriptOf(char32_t cp)
{
    if (In(cp, 0x0E00, 0x0E7F))
        return Script::Thai;
    if (In(cp, 0x0400, 0x052F) || In(cp, 0x1C80, 0x1C8F) || In(cp, 0x2DE0, 0x2DFF) || In(cp, 0xA640, 0xA69F))
        return Script::Cyrillic;
    bool asciiLetter = In(cp, 'A', 'Z') || In(cp, 'a', 'z');
    // 0xD7 and 0xF7 are the multiplication and division signs, so they stay Common amid the Latin
    // letters.
    bool latinBlock = (In(cp, 0x00C0, 0x024F) && cp != 0xD7 && cp != 0xF7) || In(cp, 0x1E00, 0x1EFF) ||
                      In(cp, 0x2C60, 0x2C7F) || In(cp, 0xA720, 0xA7FF);
    return asciiLetter || latinBlock ? Script::Latin : Script::Common;
}

const char* ScriptTag(Script script)
{
    switch (script)
    {
    case Script::Latin:
        return "Latn";
    case Script::Cyrillic:
        return "Cyrl";
    case Script::Thai:
        return "Thai";
    case Script::Common:
        break;
    }
    return "Zyyy";
}

// Besides combining marks, this covers joiners and variation selectors, which must stay with the
// character before them.
bool ExtendsCluster(char32_t cp)
{
    return In(cp, 0x0300, 0x036F) || In(cp, 0x0483, 0x0489) || In(cp, 0x1AB0, 0x1AFF) || In(cp, 0x1DC0, 0x1DFF) ||
           In(cp, 0x20D0, 0x20FF) || In(cp, 0xFE20, 0xFE2F) || cp == 0x0E31 || In(cp, 0x0E33, 0x0E3A) ||
           In(cp, 0x0E47, 0x0E4E) || cp == 0x200C || cp == 0x200D || In(cp, 0xFE00, 0xFE0F);
}

bool IsThaiLeadingVowel(char32_t cp)
{
    return In(cp, 0x0E40, 0x0E44);
}

bool IsThaiNoBreakBefore(char32_t cp)
{
    return cp == 0x0E30 || cp == 0x0E32 || cp == 0x0E45 || cp == 0x0E46;
}

bool IsInvisible(char32_t cp)
{
    return cp < 0x20 || In(cp, 0x7F, 0x9F) || In(cp, 0x200B, 0x200F) || In(cp, 0x2028, 0x202E) ||
           In(cp, 0x2060, 0x2064) || In(cp, 0xFE00, 0xFE0F) || cp == 0xFEFF;
}

// The no-break spaces 0xA0, 0x2007 and 0x202F are left out, so no line breaks at them.
bool IsBreakingSpace(char32_t cp)
{
    return cp == ' ' || cp == '\t' || cp == 0x200B || In(cp, 0x2000, 0x2006) || In(cp, 0x2008, 0x200A) ||
           cp == 0x205F || cp == 0x3000;
}

} // namespace Engine::Render::Unicode
