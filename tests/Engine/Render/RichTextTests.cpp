// Rich-text markup: what becomes style and what stays literal.
#include "Engine/Render/RichText.h"

#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

// The colour is empty rather than white, so a span that no color tag touched can be told apart
// from one that was coloured on purpose.
const TextStyle kBase{std::nullopt, 20, false};

// The defaults repeat kBase, so an expected span names only what its tags changed.
TextStyle With(std::optional<Color> color, int size = 20, bool bold = false)
{
    return {color, size, bold};
}

struct ParseCase
{
    const char* markup;
    std::vector<StyledSpan> spans;
};

// Names the generated test cases after their markup instead of their bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.markup << '"';
}

class RichTextParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(RichTextParse, SplitsIntoStyledSpans)
{
    // Spans are compared as a whole list, so text split into more pieces than needed fails even
    // when every style is right.
    EXPECT_EQ(RichText::Parse(GetParam().markup, kBase), GetParam().spans) << GetParam().markup;
}

// The name "red" and the code "#ff0000" must both give this value.
const Color kRed = Color::FromBytes(255, 0, 0);
const Color kTile = Color::FromBytes(0xC3, 0x21, 0x00);

// Nested tags add up: in the third level of the a, b, c case the text is still bold and red, and
// only its size changes to 8. Refused tags stay in the text together with their closing tags, and
// neighbouring literal pieces form one span, as the three bad sizes show.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    ::testing::Values(
        ParseCase{"", {}}, ParseCase{"plain", {{"plain", kBase}}},
        ParseCase{"12<color=#C32100>/34</color>", {{"12", kBase}, {"/34", With(kTile)}}},
        ParseCase{"<color=#FF000080>a</color>", {{"a", With(Color::FromBytes(255, 0, 0, 128))}}},
        ParseCase{"FPS: <color=red>9.5</color>\n", {{"FPS: ", kBase}, {"9.5", With(kRed)}, {"\n", kBase}}},
        ParseCase{"<b>x</b><size=40>y</size>", {{"x", With(std::nullopt, 20, true)}, {"y", With(std::nullopt, 40)}}},
        ParseCase{"<b>a<color=#ff0000>b<size=8>c</size></color></b>",
                  {{"a", With(std::nullopt, 20, true)}, {"b", With(kRed, 20, true)}, {"c", With(kRed, 8, true)}}},
        // Not markup: kept literally.
        ParseCase{"<b>unclosed", {{"<b>unclosed", kBase}}}, ParseCase{"stray</b>", {{"stray</b>", kBase}}},
        ParseCase{"<i>x</i>", {{"<i>x</i>", kBase}}},
        ParseCase{"<color=#12345>x</color>", {{"<color=#12345>x</color>", kBase}}},
        ParseCase{"<color=nocolor>x</color>", {{"<color=nocolor>x</color>", kBase}}},
        ParseCase{"<size=0>x</size><size=9999>y</size><size=1a>z</size>",
                  {{"<size=0>x</size><size=9999>y</size><size=1a>z</size>", kBase}}},
        ParseCase{"a < b > c", {{"a < b > c", kBase}}},
        // A pair survives an unclosed tag inside it, which stays literal.
        ParseCase{"<b>x<color=red>y</b>", {{"x<color=red>y", With(std::nullopt, 20, true)}}}));

TEST(RichTextColor, ParsesHexAndNames)
{
    EXPECT_EQ(RichText::ParseColor("#00ff00"), Color::FromBytes(0, 255, 0));
    // With eight digits the last pair is the alpha, here 0x40 = 64. Six digits give an opaque
    // colour.
    EXPECT_EQ(RichText::ParseColor("#0000FF40"), Color::FromBytes(0, 0, 255, 64));
    EXPECT_EQ(RichText::ParseColor("white"), Color::white());
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

} // namespace
} // namespace Engine::Render
