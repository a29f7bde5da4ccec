/*
 * Turns a text with placeholders and boxed arguments into one string. The parser walks the text
 * once and hands literal runs and items to callbacks, so formatting and counting placeholders
 * share the same syntax checks. Each item's argument is unboxed by its exact type: texts pass
 * through, while numbers become a Decimal, a digit string with a movable point, which is rounded
 * first and laid out afterwards. Floating values get their digits from fmt before they enter that
 * path. No state is kept between calls, and an exception discards the partly built text.
 */
#include "LumoFramework/Scripts/Tools/StringFormat.h"

#include "Engine/Render/Unicode.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <optional>

namespace Lumo
{

namespace
{

// ReadNumber compares with this after every digit, so the running number stays below 10,000,000
// and cannot overflow an int.
constexpr int kMaxItemNumber = 1000000;
constexpr int kMaxPrecision = 99;
// Localised texts are short; these stop a hostile text from asking for megabytes of padding.
constexpr int kMaxAlignment = 1000;
// Counted in bytes, not in code points, and checked before each append.
constexpr size_t kMaxOutputBytes = 1u << 20;

// A decimal number: value = 0.digits x 10^point (digits without leading zeros; empty for zero).
struct Decimal
{
    // Kept apart from the digits, so a negative value that rounds to zero still carries its minus
    // sign.
    bool negative = false;
    // 12.5 is digits "125" with point 2, and 0.05 is digits "5" with point -1.
    std::string digits;
    int point = 0;
};

// Restores the form the other helpers rely on. Each leading zero removed lowers the point by one
// ("0012" with point 4 becomes "12" with point 2). Trailing zeros go without touching the point,
// because they sit at the far end of the fraction.
void TrimZeros(Decimal& d)
{
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos)
    {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundSignificant(Decimal& d, int count)
{
    if (count < 0)
        count = 0;
    // Missing digits are not filled in here; DigitAt supplies them as zeros during layout.
    if (static_cast<int>(d.digits.size()) <= count)
        return;
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count));
    if (up)
    {
        // The carry runs left through the nines. 0.996 kept to two digits starts as "99", turns
        // into "00", then gets a leading 1 and a higher point, which is 1 after trimming.
        int i = count - 1;
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
            d.digits[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++d.digits[static_cast<size_t>(i)];
        else
        {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    TrimZeros(d);
}

// Rounds to a number of places after the point by converting it to a count of leading digits.
// 12.345 to two places has point 2, so four digits are kept and the result is 12.35.
void RoundDecimals(Decimal& d, int decimals)
{
    if (d.digits.empty())
        return;
    const int keep = d.point + decimals;
    // The first digit lies at least two places beyond the last kept one, so the value cannot round
    // up: 0.004 to one place is zero.
    if (keep < 0)
    {
        d.digits.clear();
        d.point = 0;
        return;
    }
    if (keep == 0)
    {
        // Only the rounding digit is left: 0.5 and up becomes one unit of the last kept place.
        const bool up = d.digits[0] >= '5';
        // 0.006 to two places has point -2, so nothing is kept; the 6 rounds up and "1" with point
        // -1 reads as 0.01.
        d.digits = up ? "1" : "";
        d.point = up ? d.point + 1 : 0;
        return;
    }
    RoundSignificant(d, keep);
}

// The point is set from the full length before trimming, so 1200 becomes "12" with point 4 and
// keeps its size.
Decimal FromUnsigned(bool negative, std::uint64_t magnitude)
{
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    TrimZeros(d);
    return d;
}

// Parses fmt's output ("-12.5", "1.25e-07", "3e+20") into a decimal.
Decimal FromText(std::string_view text)
{
    Decimal d;
    if (!text.empty() && text[0] == '-')
    {
        d.negative = true;
        text.remove_prefix(1);
    }
    int exponent = 0;
    if (size_t e = text.find_first_of("eE"); e != std::string_view::npos)
    {
        // The exponent may have a sign and leading zeros, as in "-07" or "+20"; stoi accepts both.
        exponent = std::stoi(std::string(text.substr(e + 1)));
        text = text.substr(0, e);
    }
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    d.digits = std::string(whole) + std::string(fraction);
    // For "1.25e-07" the digits are "125" and the point is 1 - 7 = -6, which is 0.125 x 10^-6.
    d.point = static_cast<int>(whole.size()) + exponent;
    TrimZeros(d);
    return d;
}

// Positions on either side of the stored digits read as zero. This yields the zeros after the
// point in 0.05, where the index starts at -1, and the trailing zeros of 1200.
char DigitAt(const Decimal& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
}

std::string Sign(const Decimal& d)
{
    return d.negative ? "-" : "";
}

// Only lays out digits; anything beyond `decimals` is cut off, so callers round first.
std::string FixedText(const Decimal& d, int decimals, bool group)
{
    std::string whole;
    for (int i = 0; i < d.point; ++i)
        whole += DigitAt(d, i);
    if (whole.empty())
        whole = "0";
    // Commas go in from the right, so earlier insertions do not shift later positions: 1234567
    // becomes 1234,567 and then 1,234,567.
    if (group)
        for (int pos = static_cast<int>(whole.size()) - 3; pos > 0; pos -= 3)
            whole.insert(static_cast<size_t>(pos), ",");
    std::string text = Sign(d) + whole;
    if (decimals > 0)
    {
        text += '.';
        for (int i = 0; i < decimals; ++i)
            text += DigitAt(d, d.point + i);
    }
    return text;
}

// d.ddd E+xx; `fraction` digits after the point (-1: every significant digit).
std::string ScientificText(const Decimal& d, int fraction, char letter, int exponentDigits)
{
    // The stored form has its point before the first digit and this one has it after, hence one
    // less: 1234.5 has point 4 and exponent 3. Zero has no digits and takes exponent 0.
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    if (fraction < 0)
        fraction = d.digits.empty() ? 0 : static_cast<int>(d.digits.size()) - 1;
    std::string text = Sign(d);
    text += DigitAt(d, 0);
    if (fraction > 0)
    {
        text += '.';
        for (int i = 1; i <= fraction; ++i)
            text += DigitAt(d, i);
    }
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(digits.size()) < exponentDigits)
        digits.insert(digits.begin(), '0');
    return text + letter + (exponent < 0 ? '-' : '+') + digits;
}

// The general form: plain digits unless the exponent reaches `limit` or is -5 or lower.
std::string GeneralText(const Decimal& d, int limit, char letter)
{
    // 0.0001 has exponent -4 and stays plain; 0.00001 has -5 and becomes "1E-05".
    const int exponent = d.digits.empty() ? 0 : d.point - 1;
    if (exponent >= limit || exponent < -4)
        return ScientificText(d, -1, letter, 2);
    // Just enough places to show every stored digit: one for 12.5, none for 1200, whose digits end
    // before the point.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return FixedText(d, decimals, false);
}

// Gives the exponent letter the same case as the letter in the format string.
char Letter(char spec, char upper)
{
    return spec == upper ? upper : static_cast<char>(upper - 'A' + 'a');
}

// An absent precision differs from an explicit 0: "F" writes two decimals, "F0" none.
struct Spec
{
    char letter = 'G';
    std::optional<int> precision;
};

// Checks only the shape, a letter and up to two digits, so the precision cannot exceed 99. Whether
// the letter suits the value is decided by the callers. "D5" gives letter D and precision 5.
Spec ParseSpec(std::string_view format)
{
    Spec spec;
    if (format.empty())
        return spec;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) || format.size() > 3)
        throw FormatException("Format string '" + std::string(format) + "' is not supported.");
    spec.letter = c;
    if (format.size() > 1)
    {
        int precision = 0;
        for (char digit : format.substr(1))
        {
            if (digit < '0' || digit > '9')
                throw FormatException("Format string '" + std::string(format) + "' is not supported.");
            precision = precision * 10 + (digit - '0');
        }
        spec.precision = precision;
    }
    return spec;
}

int UpperOf(char c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

[[noreturn]] void BadSpec(std::string_view format)
{
    throw FormatException("Format specifier was invalid: '" + std::string(format) + "'.");
}

// F, N, E, G and P of an exact decimal (integers, and floating values once rounded by fmt).
std::string DecimalText(Decimal d, const Spec& spec, int generalLimit, std::string_view format)
{
    switch (UpperOf(spec.letter))
    {
    case 'F':
    case 'N':
    {
        const int decimals = spec.precision.value_or(2);
        RoundDecimals(d, decimals);
        return FixedText(d, decimals, UpperOf(spec.letter) == 'N');
    }
    case 'P':
    {
        const int decimals = spec.precision.value_or(2);
        // Moving the point two places multiplies by 100 without arithmetic: 0.1234 becomes 12.34.
        // Zero is left out so that it keeps its point of 0.
        if (!d.digits.empty())
            d.point += 2;
        RoundDecimals(d, decimals);
        return FixedText(d, decimals, true) + " %";
    }
    case 'E':
    {
        const int fraction = spec.precision.value_or(6);
        // One digit stands before the point, so E2 keeps three: 1234.56 gives "1.23E+003".
        RoundSignificant(d, fraction + 1);
        return ScientificText(d, fraction, Letter(spec.letter, 'E'), 3);
    }
    case 'G':
    {
        const int precision = spec.precision.value_or(0);
        // G0 counts as G without a precision. With one, the precision is also the exponent limit:
        // 1234 under G2 rounds to 1200, whose exponent 3 reaches 2, giving "1.2E+03".
        if (precision > 0)
        {
            RoundSignificant(d, precision);
            return GeneralText(d, precision, spec.letter == 'g' ? 'e' : 'E');
        }
        return GeneralText(d, generalLimit, spec.letter == 'g' ? 'e' : 'E');
    }
    default:
        BadSpec(format);
    }
}

// Takes the value in two forms: sign and magnitude for the decimal layouts, and the raw bits for
// hexadecimal. `width` is the size of the argument's own type in bytes.
std::string IntegerText(bool negative, std::uint64_t magnitude, std::uint64_t bits, int width, std::string_view format)
{
    const Spec spec = ParseSpec(format);
    if (spec.precision && *spec.precision > kMaxPrecision)
        BadSpec(format);
    switch (UpperOf(spec.letter))
    {
    case 'D':
    {
        // The precision is a minimum digit count that leaves out the sign: -42 under D5 is
        // "-00042".
        std::string digits = std::to_string(magnitude);
        while (static_cast<int>(digits.size()) < spec.precision.value_or(0))
            digits.insert(digits.begin(), '0');
        return (negative ? "-" : "") + digits;
    }
    case 'X':
    {
        // Widening a negative value fills the upper bits with ones, and the mask removes them, so
        // a 16-bit -1 prints FFFF. Eight bytes are handled apart because shifting a 64-bit value
        // by 64 is undefined.
        const std::uint64_t mask = width >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (width * 8)) - 1;
        std::string digits = spec.letter == 'X' ? fmt::format("{:X}", bits & mask) : fmt::format("{:x}", bits & mask);
        while (static_cast<int>(digits.size()) < spec.precision.value_or(0))
            digits.insert(digits.begin(), '0');
        return digits;
    }
    case 'R':
        BadSpec(format);
    default:
        // Without a precision an integer must not switch to exponent form, so the limit is the
        // largest int. Letters DecimalText does not know throw there.
        return DecimalText(FromUnsigned(negative, magnitude), spec, std::numeric_limits<int>::max(), format);
    }
}

template <class T>
std::string FloatingText(T value, std::string_view format)
{
    // Parsed before the NaN and infinity checks, so a malformed format string throws for those
    // values too.
    const Spec spec = ParseSpec(format);
    if (spec.precision && *spec.precision > kMaxPrecision)
        BadSpec(format);
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Exponent at which plain G and R switch form: 1234567 as a float stays plain, 10000000
    // becomes "1E+07".
    const int shortestLimit = sizeof(T) == sizeof(float) ? 7 : 15;
    switch (UpperOf(spec.letter))
    {
    case 'F':
    case 'N':
        // fmt rounds the binary value to the final number of places, so the rounding in
        // DecimalText finds nothing left to change and the value is not rounded twice.
        return DecimalText(FromText(fmt::format("{:.{}f}", value, spec.precision.value_or(2))), spec, 0, format);
    case 'P':
        // Two extra places are needed because the percent form moves the point by two: P1 needs
        // three decimals of the fraction.
        return DecimalText(FromText(fmt::format("{:.{}f}", value, spec.precision.value_or(2) + 2)), spec, 0, format);
    case 'E':
        return DecimalText(FromText(fmt::format("{:.{}e}", value, spec.precision.value_or(6))), spec, 0, format);
    case 'G':
        // fmt's precision here counts the digits after the first, so G5 asks for four.
        if (spec.precision.value_or(0) > 0)
            return DecimalText(FromText(fmt::format("{:.{}e}", value, *spec.precision - 1)), spec, 0, format);
        return DecimalText(FromText(fmt::format("{}", value)), spec, shortestLimit, format);
    case 'R':
        // The default Spec stands in for the parsed one, so a precision after R is accepted but
        // has no effect.
        return DecimalText(FromText(fmt::format("{}", value)), Spec{}, shortestLimit, format);
    default:
        BadSpec(format);
    }
}

// Returns nullopt when the argument holds another type, which lets ValueText try the next one.
template <class T>
std::optional<std::string> SignedText(const std::any& value, std::string_view format)
{
    const T* v = std::any_cast<T>(&value);
    if (!v)
        return std::nullopt;
    const auto wide = static_cast<std::int64_t>(*v);
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    const std::uint64_t magnitude =
        wide < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(wide) : static_cast<std::uint64_t>(wide);
    return IntegerText(wide < 0, magnitude, static_cast<std::uint64_t>(wide), sizeof(T), format);
}

template <class T>
std::optional<std::string> UnsignedText(const std::any& value, std::string_view format)
{
    const T* v = std::any_cast<T>(&value);
    if (!v)
        return std::nullopt;
    return IntegerText(false, static_cast<std::uint64_t>(*v), static_cast<std::uint64_t>(*v), sizeof(T), format);
}

std::optional<std::string> TextOf(const std::any& value)
{
    if (const auto* s = std::any_cast<std::string>(&value))
        return *s;
    if (const auto* s = std::any_cast<std::string_view>(&value))
        return std::string(*s);
    // A null C string is written as an empty text.
    if (const auto* s = std::any_cast<const char*>(&value))
        return std::string(*s ? *s : "");
    if (const auto* b = std::any_cast<bool>(&value))
        return std::string(*b ? "True" : "False");
    // Only plain char is text; signed char and unsigned char are formatted as numbers.
    if (const auto* c = std::any_cast<char>(&value))
        return std::string(1, *c);
    return std::nullopt;
}

std::string ValueText(const std::any& value, std::string_view format)
{
    // Texts, bools and chars return before the format string is looked at, so even a malformed one
    // is ignored for them.
    if (auto text = TextOf(value))
        return *text;
    if (const auto* f = std::any_cast<float>(&value))
        return FloatingText(*f, format);
    if (const auto* d = std::any_cast<double>(&value))
        return FloatingText(*d, format);
    // any_cast matches exact types, so long and long long both need an entry even where they have
    // the same size. An argument holds one type, so at most one result is set.
    for (auto text : {SignedText<int>(value, format), SignedText<long>(value, format),
                      SignedText<long long>(value, format), SignedText<short>(value, format),
                      SignedText<signed char>(value, format), UnsignedText<unsigned>(value, format),
                      UnsignedText<unsigned long>(value, format), UnsignedText<unsigned long long>(value, format),
                      UnsignedText<unsigned short>(value, format), UnsignedText<unsigned char>(value, format)})
        if (text)
            return *text;
    throw FormatException(std::string("Argument of type '") + value.type().name() + "' cannot be formatted.");
}

// Padding is measured in code points, so a two-byte letter takes one column.
size_t CodePointCount(std::string_view text)
{
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count)
        Engine::Render::Unicode::DecodeNext(text, pos);
    return count;
}

[[noreturn]] void BadFormat()
{
    throw FormatException("Input string was not in a correct format.");
}

struct Item
{
    int index = 0;
    // Negative when the text stands on the left and the padding follows it.
    int alignment = 0;
    // A view into the caller's text, valid only as long as that text.
    std::string_view format;
};

void SkipSpaces(std::string_view text, size_t& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

int ReadNumber(std::string_view text, size_t& pos)
{
    // At least one digit is required, so "{}" and "{ 0}" are malformed.
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        BadFormat();
    int number = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    {
        number = number * 10 + (text[pos++] - '0');
        if (number >= kMaxItemNumber)
            BadFormat();
    }
    return number;
}

// Reads the item that starts after "{" at `pos`; leaves `pos` after its "}".
Item ReadItem(std::string_view text, size_t& pos)
{
    // "{0,-8:F2}" gives index 0, alignment -8 and format "F2". Spaces are accepted after the
    // index, after the comma and after the alignment, but not between the minus and its digits.
    Item item;
    item.index = ReadNumber(text, pos);
    SkipSpaces(text, pos);
    if (pos < text.size() && text[pos] == ',')
    {
        ++pos;
        SkipSpaces(text, pos);
        bool left = pos < text.size() && text[pos] == '-';
        if (left)
            ++pos;
        item.alignment = ReadNumber(text, pos);
        if (item.alignment > kMaxAlignment)
            BadFormat();
        item.alignment *= left ? -1 : 1;
        SkipSpaces(text, pos);
    }
    if (pos < text.size() && text[pos] == ':')
    {
        const size_t begin = ++pos;
        // The first "}" ends the item, so a format string cannot contain one: "{0:F2}}}" is an
        // item followed by a literal brace.
        while (pos < text.size() && text[pos] != '}')
        {
            if (text[pos] == '{')
                BadFormat();
            ++pos;
        }
        item.format = text.substr(begin, pos - begin);
    }
    if (pos >= text.size() || text[pos] != '}')
        BadFormat();
    ++pos;
    return item;
}

// Walks the text, handing literal runs and items to the callbacks.
template <class Literal, class OnItem>
void Walk(std::string_view format, Literal&& literal, OnItem&& onItem)
{
    size_t pos = 0;
    while (pos < format.size())
    {
        const size_t brace = format.find_first_of("{}", pos);
        if (brace == std::string_view::npos)
        {
            literal(format.substr(pos));
            return;
        }
        literal(format.substr(pos, brace - pos));
        pos = brace + 1;
        // A doubled brace is tested before a single one, so "{{0}}" yields the literal "{0}" and
        // no item.
        if (pos < format.size() && format[pos] == format[brace])
        {
            literal(format.substr(brace, 1));
            ++pos;
        }
        else if (format[brace] == '}')
            BadFormat();
        else
            onItem(ReadItem(format, pos));
    }
}

} // namespace

std::string StringFormat::Format(std::string_view format, const Engine::Args& args)
{
    std::string out;
    const auto append = [&](std::string_view text)
    {
        // Checked before the text is added, so the output never passes the limit, not even
        // briefly.
        if (out.size() + text.size() > kMaxOutputBytes)
            throw FormatException("The formatted text would be longer than " + std::to_string(kMaxOutputBytes) +
                                  " bytes.");
        out += text;
    };
    Walk(format, append,
         [&](const Item& item)
         {
             if (item.index >= static_cast<int>(args.Count()))
                 throw FormatException(
                     "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                     "list.");
             std::string text = ValueText(args.Raw(static_cast<size_t>(item.index)), item.format);
             const size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
             const size_t length = CodePointCount(text);
             // The alignment is a minimum: longer texts are not cut. "{0,6:F1}" with 2.5 gives
             // three spaces and "2.5".
             if (length < width)
             {
                 const std::string pad(width - length, ' ');
                 text = item.alignment < 0 ? text + pad : pad + text;
             }
             append(text);
         });
    return out;
}

std::string StringFormat::FormatValue(const std::any& value, std::string_view formatString)
{
    return ValueText(value, formatString);
}

// Depends on the highest index, not on the number of items: "{2}" alone needs 3 arguments and
// "{0}{0}" needs 1. Format strings are not checked against a value here.
int StringFormat::RequiredArgumentCount(std::string_view format)
{
    int count = 0;
    Walk(
        format, [](std::string_view) {}, [&](const Item& item) { count = std::max(count, item.index + 1); });
    return count;
}

} // namespace Lumo
