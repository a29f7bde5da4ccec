/*
 * Implements the non-template helpers: number and colour texts, letter casing, week numbers,
 * timing and a network check. Text functions that work by character go through DecodeAt, either
 * over the whole string with Decode and Encode or by cutting the original bytes at the positions
 * it reports. Casing asks CultureInfo for the current culture. StrToDouble peels off signs,
 * parentheses and currency before NormaliseNumber checks the digits, and answers 0 for text it
 * cannot read, whereas HexToColor throws.
 */
#include "LumoFramework/Scripts/Tools/CustomExtensions.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Utf8.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <set>

namespace Lumo
{

namespace
{

// ---- UTF-8 code points

// Decodes one code point at `pos` and advances past it; a byte that starts no valid sequence is taken as itself.
char32_t DecodeAt(const std::string& text, size_t& pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const size_t extra = (lead & 0xF8) == 0xF0 ? 3 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xE0) == 0xC0 ? 1 : 0;
    // Covers ASCII, stray bytes and a sequence cut off by the end of the text, so the loop below
    // never reads past the end.
    if (extra == 0 || pos + extra >= text.size())
    {
        ++pos;
        return lead;
    }
    // The mask keeps the lead byte's payload: 0x1F for one extra byte, 0x0F for two, 0x07 for
    // three.
    char32_t cp = lead & (0x3F >> extra);
    for (size_t i = 1; i <= extra; ++i)
    {
        if ((byte(pos + i) & 0xC0) != 0x80)
        {
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh on the next call.
            ++pos;
            return lead;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    return cp;
}

std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (size_t pos = 0; pos < text.size();)
        out.push_back(DecodeAt(text, pos));
    return out;
}

std::string Encode(const std::u32string& text)
{
    std::string out;
    for (char32_t cp : text)
        Engine::AppendUtf8(out, cp);
    return out;
}

// ---- letter case by the device's current culture

char32_t Upper(char32_t cp)
{
    // The culture is looked up for each code point, so a changed culture takes effect at once.
    return CultureInfo::UpperChar(cp, CultureInfo::CurrentCultureName());
}

char32_t Lower(char32_t cp)
{
    return CultureInfo::LowerChar(cp, CultureInfo::CurrentCultureName());
}

// ---- invariant number parsing

constexpr std::string_view kWhite = " \t\n\v\f\r";
constexpr std::string_view kCurrency = "\xC2\xA4"; // the invariant currency sign

bool Consume(std::string_view& s, std::string_view token)
{
    if (!s.starts_with(token))
        return false;
    s.remove_prefix(token.size());
    return true;
}

bool ConsumeSuffix(std::string_view& s, std::string_view token)
{
    if (!s.ends_with(token))
        return false;
    s.remove_suffix(token.size());
    return true;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  // The cast matters because tolower is undefined for
                                                  // negative char values.
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Parses an unsigned number "d[,d]*[.d*][e[+-]d+]" (or ".d+") into a plain form from_chars understands.
bool NormaliseNumber(std::string_view s, std::string& out, bool& exponentNegative)
{
    size_t i = 0;
    bool digits = false;
    // Commas are dropped wherever they follow a digit, without checking group sizes: "1,234" and
    // "12,34" both give "1234".
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits)))
    {
        if (s[i] != ',')
        {
            out += s[i];
            digits = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.')
    {
        out += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i]))
        {
            out += s[i++];
            digits = true;
        }
    }
    // At least one digit is required on either side of the point, so "5." and ".5" pass while "."
    // fails.
    if (!digits)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
        {
            // Reported separately because the caller needs it when the number does not fit a
            // double.
            exponentNegative = s[j] == '-';
            exponent += s[j++];
        }
        const size_t firstDigit = j;
        while (j < s.size() && IsDigit(s[j]))
            exponent += s[j++];
        if (j == firstDigit)
            return false;
        out += exponent;
        i = j;
    }
    // Leftover characters make the whole text invalid, so "12x" is rejected rather than read as
    // 12.
    return i == s.size();
}

} // namespace

double CustomExtensions::StrToDouble(std::string_view str)
{
    std::string_view s = str;
    const size_t first = s.find_first_not_of(kWhite);
    if (first == std::string_view::npos)
        return 0.0;
    s = s.substr(first, s.find_last_not_of(kWhite) - first + 1);

    bool negative = false, sign = false, paren = false, currency = false;
    // Sign, parenthesis and currency may come in any order, but each is taken once; a second "-"
    // stays in the text and makes the number invalid.
    for (bool progressed = true; progressed;)
    {
        progressed = false;
        if (!sign && (s.starts_with('+') || s.starts_with('-')))
        {
            negative = s.front() == '-';
            sign = progressed = true;
            s.remove_prefix(1);
        }
        else if (!paren && Consume(s, "("))
            paren = progressed = true;
        else if (!currency && Consume(s, kCurrency))
            currency = progressed = true;
    }
    // The closing parenthesis must be the last character, so it is removed before trailing signs
    // and currency are looked for.
    if (paren && !ConsumeSuffix(s, ")"))
        return 0.0;
    for (bool progressed = true; progressed;)
    {
        progressed = false;
        if (!sign && (s.ends_with('+') || s.ends_with('-')))
        {
            negative = s.back() == '-';
            sign = progressed = true;
            s.remove_suffix(1);
        }
        else if (!currency && ConsumeSuffix(s, kCurrency))
            currency = progressed = true;
    }
    // Parentheses mean a negative amount: "(5)" gives -5. Combined with a sign, as in "(-5)", the
    // text is rejected.
    if (paren)
    {
        if (sign)
            return 0.0;
        negative = true;
    }

    double value = 0.0;
    if (EqualsIgnoreCase(s, "Infinity"))
        value = std::numeric_limits<double>::infinity();
    else if (EqualsIgnoreCase(s, "NaN"))
        value = std::numeric_limits<double>::quiet_NaN();
    else
    {
        std::string plain;
        bool exponentNegative = false;
        if (!NormaliseNumber(s, plain, exponentNegative))
            return 0.0;
        auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        // from_chars reports too large and too small with the same error and leaves value
        // untouched, so the exponent's sign picks the result: "1e400" gives infinity, "1e-400"
        // gives 0.
        if (ec == std::errc::result_out_of_range)
            value = exponentNegative ? 0.0 : std::numeric_limits<double>::infinity();
        else if (ec != std::errc() || ptr != plain.data() + plain.size())
            return 0.0;
    }
    return negative ? -value : value;
}

std::string CustomExtensions::DoubleToStr(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which the format below would print as "-0".
    if (value == 0.0)
        return "0";
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3".
    return fmt::format("{:.15G}", value);
}

// Linear and not clamped: from 0..10 to 0..100, 5 gives 50 and 15 gives 150. oldMin and oldMax
// must differ, as their difference is the divisor.
float CustomExtensions::Remap(float value, float oldMin, float oldMax, float outMin, float outMax)
{
    return (value - oldMin) * (outMax - outMin) / (oldMax - oldMin) + outMin;
}

Engine::Color CustomExtensions::HexToColor(std::string_view hex, bool alpha)
{
    // Everything up to the first "#" is dropped, and digits beyond the pairs that are read are
    // ignored.
    const size_t hash = hex.find('#');
    if (hash != std::string_view::npos)
        hex = hex.substr(hash + 1);
    const auto pair = [&](size_t index) -> float
    {
        if (hex.size() < index * 2 + 2)
            throw std::invalid_argument("hex colour too short");
        unsigned value = 0;
        const char* begin = hex.data() + index * 2;
        auto [ptr, ec] = std::from_chars(begin, begin + 2, value, 16);
        // from_chars succeeds after one good digit, so the end pointer is checked too; otherwise
        // "1G" would pass as 1.
        if (ec != std::errc() || ptr != begin + 2)
            throw std::invalid_argument("hex colour has a non-hexadecimal digit");
        return static_cast<float>(value) / 255.0f;
    };
    return Engine::Color(pair(0), pair(1), pair(2), alpha ? pair(3) : 1.0f);
}

std::string CustomExtensions::NumToString(const std::string& num)
{
    const size_t length = num.size();
    // A sign or a decimal point also fails the digit test, so such texts come back unchanged.
    if (length < 4 || !std::all_of(num.begin(), num.end(), IsDigit))
        return num;
    if (length < 7)
        return num.substr(0, length - 3) + "," + num.substr(length - 3);
    // k picks the suffix so that three to five digits stay in front: 7 to 9 digits give k = 0 and
    // 1, and 30 or more digits run out of suffixes and are returned as they are.
    const size_t k = (length - 6) / 3;
    if (k >= std::size(m_Symbol))
        return num;
    std::string head = num.substr(0, length - 3 * k - 3);
    // Rounds half up on the first dropped digit: "1234567" keeps "1234", sees "5" and becomes
    // "1,235K". Rounding can add a digit, so the comma is placed afterwards: "999999999" gives
    // "1,000M".
    if (num[head.size()] >= '5')
        head = std::to_string(std::stoll(head) + 1);
    if (head.size() >= 4)
        head.insert(head.size() - 3, ",");
    return head + m_Symbol[k];
}

std::string CustomExtensions::FirstToUpper(const std::string& str)
{
    if (str.empty())
        return str;
    size_t pos = 0;
    const char32_t first = DecodeAt(str, pos);
    std::string out;
    Engine::AppendUtf8(out, Upper(first));
    // The remaining bytes are copied undecoded, so they stay exactly as they were.
    return out + str.substr(pos);
}

std::string CustomExtensions::OnlyFirstToUpper(const std::string& str)
{
    if (str.empty())
        return str;
    std::u32string text = Decode(str);
    text[0] = Upper(text[0]);
    for (size_t i = 1; i < text.size(); ++i)
        text[i] = Lower(text[i]);
    return Encode(text);
}

std::string CustomExtensions::AllWordFirstToUpper(const std::string& str)
{
    if (str.empty())
        return str;
    std::u32string text = Decode(str);
    text[0] = Upper(text[0]);
    for (size_t i = 1; i < text.size(); ++i)
    {
        // Only a space separates words: "heLLO foo-BAR" gives "Hello Foo-bar". In a run of spaces
        // the last one triggers the capital.
        if (text[i] == U' ' && i + 1 < text.size() && text[i + 1] != U' ')
        {
            // Steps onto the letter here so that the next pass does not lower it again.
            ++i;
            text[i] = Upper(text[i]);
        }
        else
            text[i] = Lower(text[i]);
    }
    return Encode(text);
}

std::string CustomExtensions::CapitalFirstAny(const std::string& str)
{
    std::u32string text = Decode(str);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Letters inside a word keep their case, unlike in AllWordFirstToUpper: "foo-bAR" gives
        // "Foo-BAR".
        if (CultureInfo::IsWordChar(text[i]) && (i == 0 || !CultureInfo::IsWordChar(text[i - 1])))
            text[i] = Upper(text[i]);
    }
    return Encode(text);
}

std::string CustomExtensions::TrimHeadChar(const std::string& str, const std::string& item)
{
    size_t pos = 0;
    while (pos < str.size())
    {
        size_t next = pos;
        DecodeAt(str, next);
        // Compares one whole code point with item, so an empty item or one of several characters
        // removes nothing. With "0", "00120" becomes "120".
        if (str.compare(pos, next - pos, item) != 0)
            break;
        pos = next;
    }
    return str.substr(pos);
}

bool CustomExtensions::HasDuplicateLetters(const std::string& str)
{
    std::set<char32_t> seenCharacters;
    for (char32_t cp : Decode(str))
    {
        if (!seenCharacters.insert(cp).second)
            return true;
    }
    return false;
}

std::vector<std::string> CustomExtensions::ToSplitList(const std::string& str)
{
    std::vector<std::string> list;
    for (size_t pos = 0; pos < str.size();)
    {
        const size_t start = pos;
        DecodeAt(str, pos);
        // Cuts the original bytes instead of re-encoding, so joining the pieces restores the input
        // exactly.
        list.push_back(str.substr(start, pos - start));
    }
    return list;
}

void CustomExtensions::Reverse(std::string& sb)
{
    // Reversing bytes directly would tear multi-byte characters apart.
    std::u32string text = Decode(sb);
    std::reverse(text.begin(), text.end());
    sb = Encode(text);
}

int CustomExtensions::GetWeekOfYear(const DateTime& date, CalendarWeekRule rule)
{
    constexpr int monday = static_cast<int>(DayOfWeek::Monday);
    const int dayOfYear = date.dayOfYear() - 1;
    // Steps back from the date's weekday to that of January 1. The result may be negative, which
    // is why the sums below add 14 before taking the remainder.
    const int dayForJan1 = static_cast<int>(date.dayOfWeek()) - dayOfYear % 7;
    // Weeks start on Monday and January 1 is in week 1. If it is a Wednesday, the shift is 2:
    // January 5 gives (4 + 2) / 7 + 1 = 1 and January 6 gives (5 + 2) / 7 + 1 = 2.
    if (rule == CalendarWeekRule::FirstDay)
        return (dayOfYear + (dayForJan1 - monday + 14) % 7) / 7 + 1;
    const int fullDays = rule == CalendarWeekRule::FirstFullWeek ? 7 : 4;
    // Days from January 1 to the first Monday, 5 for a Wednesday. The four-day rule turns 5 into
    // -2, so week 1 begins in December; the full-week rule keeps 5, so week 1 begins on January 6.
    int offset = (monday - dayForJan1 + 14) % 7;
    if (offset != 0 && offset >= fullDays)
        offset -= 7;
    const int day = dayOfYear - offset;
    // Year 1 has no previous year to step back into, so its early days count as week 1.
    if (day >= 0 || date.year() == 1)
        return day / 7 + 1;
    // The first days belong to the last week of the previous year.
    return GetWeekOfYear(date.AddDays(-(dayOfYear + 1)), rule);
}

int CustomExtensions::GetDayOfWeek(const DateTime& date, DayOfWeek firstDayOfWeek)
{
    // Counts days since the chosen first day: that day gives 0 and the day before it gives 6.
    // Adding 7 keeps the remainder from going negative.
    return (static_cast<int>(date.dayOfWeek()) - static_cast<int>(firstDayOfWeek) + 7) % 7;
}

void CustomExtensions::ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run)
{
    // A steady clock is unaffected by changes to the system time. If run throws, the exception
    // passes through and nothing is logged.
    const auto start = std::chrono::steady_clock::now();
    run();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Engine::Debug::Log(fmt::format("{0} 运行用时 : {1} ", tag, ToLogText(milliseconds)));
}

bool CustomExtensions::GetInternetState()
{
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

} // namespace Lumo
