/*
 * Checks the two text helpers that translated strings pass through: StringFormat, which fills
 * numbered placeholders, and CultureInfo, which changes letter case by culture. Most tests walk a
 * table of inputs and expected results, and bad format texts must end in a FormatException. The
 * calls depend on their arguments alone, except for the current culture, which is shared state
 * that a world reset restores.
 */
#include "Engine/Core/World.h"
#include "Engine/Math/Vector2.h"
#include "LumoFramework/Scripts/Tools/CultureInfo.h"
#include "LumoFramework/Scripts/Tools/StringFormat.h"

#include <any>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lumo::CultureInfo;
using Lumo::FormatException;
using Lumo::StringFormat;

namespace
{

// One format text with its single argument. The value is a std::any, so it keeps its exact type,
// and the type affects the result.
struct FormatCase
{
    const char* format;
    std::any value;
    const char* expected;
};

TEST(StringFormatTest, FormatsOneArgumentByItsItem)
{
    // Hex digits follow the width of the type: an int of -1 gives eight digits, a 64-bit -2 gives
    // sixteen. Alignment counts characters, not bytes, so the two-byte é in a width of 3 gets two
    // spaces. Plain doubles switch to an exponent at 1E+15 and for 0.00001, but not for 0.0001. A
    // string ignores a number format such as D5.
    const std::vector<FormatCase> cases = {
        {"{0}", 7, "7"},
        {"[{0,5}]", 7, "[    7]"},
        {"[{0,-5}]", 7, "[7    ]"},
        {"[{0 , 3 }]", 7, "[  7]"},
        {"{0:D3}", -7, "-007"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", std::int64_t{-2}, "FFFFFFFFFFFFFFFE"},
        {"{0:X}", static_cast<std::uint8_t>(200), "C8"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:F1}", 1.26, "1.3"},
        {"{0:F}", 3, "3.00"},
        {"{0:P1}", 0.125, "12.5 %"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:e}", 0.5, "5.000000e-001"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:G}", 12345, "12345"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 1.5f, "1.5"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", -2.5, "-2.5"},
        {"{0:R}", 0.1, "0.1"},
        {"{0}", true, "True"},
        {"[{0,4}]", std::string("abc"), "[ abc]"},
        {"[{0,-3}]", std::string("\xC3\xA9"), "[\xC3\xA9  ]"},
        {"{0:D5}", std::string("text"), "text"},
    };
    for (const FormatCase& c : cases)
    {
        Engine::Args args;
        args.Add(c.value);
        EXPECT_EQ(StringFormat::Format(c.format, args), c.expected) << c.format;
    }
}

// Doubled braces are read from the left: in "{{{0}}}" the first two give a brace, {0} gives 7 and
// the last two close it, so the result is "{7}". An argument that no item uses is not an error.
TEST(StringFormatTest, ArgumentsByIndexAndEscapedBraces)
{
    EXPECT_EQ(StringFormat::Format("{1} {0} {1}", Engine::Args(1, "b")), "b 1 b");
    EXPECT_EQ(StringFormat::Format("{{{0}}}", Engine::Args(7)), "{7}");
    EXPECT_EQ(StringFormat::Format("{{0}}", Engine::Args(7)), "{0}");
    EXPECT_EQ(StringFormat::Format("no items", Engine::Args()), "no items");
}

TEST(StringFormatTest, MalformedTextsAndMismatchedArgumentsThrow)
{
    // An argument is supplied for each of these texts, so the exception comes from the text
    // itself: an unclosed or stray brace, an index that is not a usable number, or an empty
    // alignment.
    const std::vector<const char*> malformed = {"{0", "}", "a { b", "{a}", "{0,}", "{0:{}", "{1000000}", "{-1}"};
    for (const char* text : malformed)
        EXPECT_THROW(StringFormat::Format(text, Engine::Args(1)), FormatException) << text;

    // These texts are well formed but do not fit: an index without an argument, D on a fraction,
    // an unknown letter, a custom pattern, a precision of 100, and a type that has no text form.
    EXPECT_THROW(StringFormat::Format("{1}", Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0:D}", Engine::Args(1.5)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0:Q}", Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0:0.00}", Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0:F100}", Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0}", Engine::Args(Engine::Vector2(1, 2))), FormatException);
}

// A width of 1000 is the largest accepted, in either direction.
TEST(StringFormatTest, WidthAndTotalLengthAreBounded)
{
    EXPECT_EQ(StringFormat::Format("{0,1000}", Engine::Args(1)).size(), 1000u);
    EXPECT_THROW(StringFormat::Format("{0,1001}", Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0,-999999}", Engine::Args(1)), FormatException);

    // Each item keeps to the width limit, but 1100 of them would make 1,100,000 characters, so it
    // is the total length that is refused. The next check passes the total with a long argument
    // and no width at all.
    std::string repeated;
    for (int i = 0; i < 1100; ++i)
        repeated += "{0,1000}";
    EXPECT_THROW(StringFormat::Format(repeated, Engine::Args(1)), FormatException);
    EXPECT_THROW(StringFormat::Format("{0}{0}", Engine::Args(std::string(600000, 'x'))), FormatException);
}

// Gaps count as well: "{2:D2}" alone needs three arguments, because index 2 must exist. Escaped
// braces count for nothing, and a malformed text throws just as it does when formatting.
TEST(StringFormatTest, RequiredArgumentCountIsOneMoreThanTheHighestIndex)
{
    EXPECT_EQ(StringFormat::RequiredArgumentCount("Level"), 0);
    EXPECT_EQ(StringFormat::RequiredArgumentCount("{{0}}"), 0);
    EXPECT_EQ(StringFormat::RequiredArgumentCount("Level {0}-{1}"), 2);
    EXPECT_EQ(StringFormat::RequiredArgumentCount("{2:D2}"), 3);
    EXPECT_THROW(StringFormat::RequiredArgumentCount("{0"), FormatException);
}

// One text with its upper and lower form under a culture.
struct CaseCase
{
    const char* text;
    const char* culture;
    const char* upper;
    const char* lower;
};

TEST(CultureInfoTest, LetterCaseFollowsTheCulture)
{
    // Turkish and Azerbaijani pair i with İ and ı with I, while the other cultures pair i with I.
    // An empty culture name is accepted too and lowers İ to a plain i. Thai has no letter case, so
    // its text comes back unchanged.
    const std::vector<CaseCase> cases = {
        {"istanbul Işık", "tr-TR", "İSTANBUL IŞIK", "istanbul ışık"},
        {"İSTANBUL IŞIK", "tr-TR", "İSTANBUL IŞIK", "istanbul ışık"},
        {"istanbul", "az", "İSTANBUL", "istanbul"},
        {"istanbul Işık", "en-US", "ISTANBUL IŞIK", "istanbul işık"},
        {"İI", "", "İI", "ii"},
        {"Привет, мир", "ru-RU", "ПРИВЕТ, МИР", "привет, мир"},
        {"Đường đi", "vi", "ĐƯỜNG ĐI", "đường đi"},
        {"สวัสดี", "th", "สวัสดี", "สวัสดี"},
        {"", "tr", "", ""},
    };
    for (const CaseCase& c : cases)
    {
        EXPECT_EQ(CultureInfo::ToUpper(c.text, c.culture), c.upper) << c.text << " " << c.culture;
        EXPECT_EQ(CultureInfo::ToLower(c.text, c.culture), c.lower) << c.text << " " << c.culture;
    }
}

// An apostrophe starts a new word, hence "It'S", but an underscore or a digit does not, so
// "day_two" and "2nd" keep their small letters. The first character may take several bytes, as é
// does, and an empty text stays empty.
TEST(CultureInfoTest, WordStartsAndFirstCharacter)
{
    EXPECT_EQ(CultureInfo::CapitalFirstAny("it's a good day_two 2nd", "en"), "It'S A Good Day_two 2nd");
    EXPECT_EQ(CultureInfo::CapitalFirstAny("iyi oyunlar", "tr"), "İyi Oyunlar");
    EXPECT_EQ(CultureInfo::FirstToUpper("élan vital", "fr"), "Élan vital");
    EXPECT_EQ(CultureInfo::FirstToUpper("", "fr"), "");
}

// The encoding after the dot and the modifier after the @ are dropped, and the underscore becomes
// a hyphen. The C and POSIX locales name no culture and give an empty name.
TEST(CultureInfoTest, CultureNameFromLocaleAndOverride)
{
    EXPECT_EQ(CultureInfo::NameFromLocale("tr_TR.UTF-8"), "tr-TR");
    EXPECT_EQ(CultureInfo::NameFromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(CultureInfo::NameFromLocale("C.UTF-8"), "");
    EXPECT_EQ(CultureInfo::NameFromLocale("POSIX"), "");

    // Read before the override, so that the last check can show the reset bringing back the
    // culture of the machine, whatever that is.
    const std::string fromLocale = CultureInfo::CurrentCultureName();
    CultureInfo::SetCurrentCulture("tr-TR");
    EXPECT_EQ(CultureInfo::ToUpper("i"), "İ");
    Engine::World::Reset();
    EXPECT_EQ(CultureInfo::CurrentCultureName(), fromLocale);
}

} // namespace
