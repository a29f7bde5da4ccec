// Text layout over the system Noto fonts: coverage of the game's languages, fallback, wrapping, sizes, alignment,
// and the rasterised-text cache.
#include "Engine/Core/World.h"
#include "Engine/Render/TextRenderer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Engine::Render
{
namespace
{

// Joins the runs in order. Markup tags are not part of any run's text, so the result can be
// compared with plain words.
std::string LineText(const TextLine& line)
{
    std::string out;
    for (const TextRun& run : line.runs)
        out += run.text;
    return out;
}

std::vector<std::string> LineTexts(const TextLayout& layout)
{
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines())
        out.push_back(LineText(line));
    return out;
}

// A wrap width of 0 means no wrapping: lines then end only at newlines.
TextSettings Settings(int size = 32, float wrap = 0)
{
    TextSettings s;
    s.fontSize = size;
    s.wrapWidth = wrap;
    return s;
}

// Measures the text unwrapped. Tests build their wrap limits from this, so they follow the
// installed font instead of relying on fixed pixel numbers.
int Width(const std::string& text, int size = 32)
{
    return TextLayout::Build(text, Settings(size)).pixelWidth();
}

// Counts pixels that are more than about half opaque, which leaves out the faint edges of
// antialiased glyphs. Each comparison adds 0 or 1.
int OpaquePixels(const Image& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.GetPixel(x, y).a > 128;
    return count;
}

// The tests below rely on these faces for widths, face numbers and coverage, so a missing font
// file shows up here by name.
TEST(TextFonts, SystemNotoFilesArePresent)
{
    for (const auto& face : Font::GetDefault()->faces())
        EXPECT_TRUE(std::filesystem::exists(face.regular)) << face.regular;
}

// The parameter is one UTF-8 sample text, so each language passes or fails as a test of its own.
class TextLanguages : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TextLanguages, RenderWithNoMissingGlyph)
{
    TextLayout layout = TextLayout::Build(GetParam(), Settings());
    EXPECT_EQ(layout.missingGlyphCount(), 0) << GetParam();
    // A missing count of 0 does not prove that anything was drawn, so the text is also rasterised
    // and its solid pixels counted.
    RenderedText rendered = TextRenderer::Render(GetParam(), Settings(), Color::black());
    ASSERT_TRUE(rendered.texture);
    EXPECT_GT(OpaquePixels(rendered.texture->image()), 50);
}

INSTANTIATE_TEST_SUITE_P(GameLanguages, TextLanguages,
                         ::testing::Values("Level 12 Score: 3,450!", "Съешь же ещё этих мягких булок", "Tiếng Việt",
                                           "Zażółć gęślą jaźń", "Știință și cârți: ăâîșț ĂÂÎȘȚ", "Işık, ğüşöç İstanbul",
                                           "ภาษาไทย", "ไม่มีการเชื่อมต่ออินเทอร์เน็ต", "Ґанок, їжак, Європа",
                                           "Größe straße, élève, ¿Qué?",
                                           "\xF0\x9F\x80\x80\xF0\x9F\x80\x84\xF0\x9F\x80\xA1")); // mahjong tiles

TEST(TextFallback, PicksAFacePerRunAndCountsWhatNoFaceHas)
{
    TextLayout layout = TextLayout::Build("Hi ภาษาไทย \xF0\x9F\x80\x84", Settings());
    ASSERT_EQ(layout.lines().size(), 1u);
    std::vector<int> faces;
    for (const TextRun& run : layout.lines()[0].runs)
        faces.push_back(run.face);
    // Exactly three runs are expected, so the space between the Thai and the tile has to join a
    // neighbouring run. A run of its own would add a fourth entry.
    EXPECT_EQ(faces, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(layout.lines()[0].runs[1].script, Unicode::Script::Thai);

    TextLayout cjk = TextLayout::Build("a漢字b", Settings());
    EXPECT_EQ(cjk.missingGlyphCount(), 0);
    ASSERT_EQ(cjk.lines()[0].runs.size(), 3u);
    // The face number is the position in the default font's fallback order; the two Han characters
    // share one run between the Latin letters.
    EXPECT_EQ(cjk.lines()[0].runs[1].face, 3);

    // Private-use code points: no face has them.
    TextLayout missing = TextLayout::Build("a\uE000\uE001b\uE000", Settings());
    // The count is per occurrence while the list holds each code point once: U+E000 appears twice
    // and U+E001 once, giving 3 missing glyphs but 2 entries.
    EXPECT_EQ(missing.missingGlyphCount(), 3);
    EXPECT_EQ(missing.missingGlyphs(), (std::vector<char32_t>{U'\uE000', U'\uE001'}));
}

TEST(TextWrap, BreaksBetweenWordsAndHonoursNewlines)
{
    // Used as the exact limit and as one pixel less. The limit is inclusive: two words fit at
    // twoWords, and at twoWords - 1 each word gets its own line.
    int twoWords = Width("aaa aaa");
    struct Case
    {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    // A newline separates lines and does not end them, so a text with n newlines and no wrapping
    // gives n + 1 lines, the last possibly empty: "\n" gives two empty ones.
    const Case cases[] = {
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"aaa aaa aaa", float(twoWords), {"aaa aaa", "aaa"}},
        {"aaa aaa aaa", float(twoWords - 1), {"aaa", "aaa", "aaa"}},
        {"aaa aaa   aaa", float(twoWords), {"aaa aaa", "aaa"}}, // spaces at the break vanish
        {"aaa\nbbb", 0, {"aaa", "bbb"}},
        {"aaa\n\nbbb\n", 0, {"aaa", "", "bbb", ""}},
        {"\n", 0, {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(TextLayout::Build(c.text, Settings(32, c.wrap))), c.lines) << c.text << " @" << c.wrap;
}

TEST(TextWrap, LongWordAndThaiBreakAtClusterBoundaries)
{
    struct Case
    {
        std::string text;
        float wrap;
    };
    // None of these can be checked against fixed lines, so the loop tests rules that must hold
    // wherever the breaks fall.
    const Case cases[] = {{"Supercalifragilistic", float(Width("Supercal"))},
                          {"ภาษาไทยภาษาไทยภาษาไทย", float(Width("ภาษาไทย"))},
                          {"ที่นี่น้ำใสไม่มีการเชื่อมต่อ", 60.0f},
                          {"Tiếng Việt rất đẹp", 40.0f}};
    for (const Case& c : cases)
    {
        TextLayout layout = TextLayout::Build(c.text, Settings(32, c.wrap));
        EXPECT_GT(layout.lines().size(), 1u) << c.text;
        std::string joined;
        for (const TextLine& line : layout.lines())
        {
            std::string text = LineText(line);
            // An empty line would mean that a break made no progress, and the check below needs a
            // first code point to decode.
            ASSERT_FALSE(text.empty()) << c.text;
            EXPECT_LE(line.width, c.wrap) << text;
            // No line may start with a combining mark or end with a Thai leading vowel.
            size_t pos = 0;
            EXPECT_FALSE(Unicode::ExtendsCluster(Unicode::DecodeNext(text, pos))) << text;
            // These vowels are written before the consonant they belong to, so a line ending in
            // one would tear a syllable apart.
            EXPECT_FALSE(text.ends_with("เ") || text.ends_with("แ") || text.ends_with("ไ")) << text;
            joined += text;
        }
        std::string expected = c.text;
        // Spaces at a break vanish from the lines, so they are removed from both sides. What
        // remains must be equal, which shows that no other character was lost, doubled or moved.
        std::erase(expected, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected);
    }
}

TEST(TextWrap, ThaiBreaksOnlyBetweenWords)
{
    struct Case
    {
        const char* text;
        const char* fits; // the line is exactly as wide as this text
        std::vector<std::string> lines;
    };
    // The fitting text usually ends inside a word, to show that the whole word moves on. In the
    // first case the limit reaches the first half of ช่องว่าง, so line one stops after มี and the
    // word starts line two.
    const Case cases[] = {
        // ภาษา|ไทย|ไม่|มี|ช่องว่าง|ระหว่าง|คำ
        {"ภาษาไทยไม่มีช่องว่างระหว่างคำ", "ภาษาไทยไม่มีช่อง", {"ภาษาไทยไม่มี", "ช่องว่างระหว่าง", "คำ"}},
        {"ไม่มีการเชื่อมต่อ", "ไม่มีการเชื่อ", {"ไม่มีการ", "เชื่อมต่อ"}},
        {"ภาษา<color=#FF0000>ไทย</color>ไม่มี", "ภาษาไท", {"ภาษา", "ไทยไม่", "มี"}}, // a word starts at a tag
        // Thai beside Latin, digits and spaces.
        {"ระดับ 12 ภาษาไทยไม่มี Level", "ระดับ 12 ภาษาไท", {"ระดับ 12 ภาษา", "ไทยไม่มี Level"}},
        {"Tap ภาษาไทยไม่มี OK", "Tap ภาษาไทยไม่", {"Tap ภาษาไทยไม่", "มี OK"}},
        // A word wider than the line is cut between clusters, never after a leading vowel.
        {"อินเทอร์เน็ต", "อินเทอร์เ", {"อินเทอร์", "เน็ต"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(TextLayout::Build(c.text, Settings(32, float(Width(c.fits))))), c.lines)
            << c.text << " @" << c.fits;
}

TEST(TextSize, PreferredSizeFollowsLinesSpacingScaleAndTrailingSpaces)
{
    // Empty text has no lines at all, unlike a lone newline, which has two.
    TextLayout empty = TextLayout::Build("", Settings());
    EXPECT_EQ(empty.size(), Vector2(0, 0));
    EXPECT_TRUE(empty.lines().empty());

    TextLayout one = TextLayout::Build("Ag", Settings());
    ASSERT_EQ(one.lines().size(), 1u);
    int lineHeight = one.lines()[0].height;
    EXPECT_EQ(one.pixelHeight(), lineHeight);
    // Trailing spaces add nothing to the width, so they do not shift aligned text.
    EXPECT_EQ(Width("Ag   "), one.pixelWidth());

    TextLayout two = TextLayout::Build("Ag\nAg", Settings());
    EXPECT_EQ(two.pixelHeight(), 2 * lineHeight);
    TextSettings spaced = Settings();
    spaced.lineSpacing = 1.5f;
    // The first line keeps its plain height and the spacing factor applies from the second on: a
    // line height of 40 would give 40 + 60 = 100.
    EXPECT_EQ(TextLayout::Build("Ag\nAg", spaced).pixelHeight(), lineHeight + Mathf::RoundToInt(lineHeight * 1.5f));

    // Size 16 at scale 2 is laid out in the pixels of size 32, so the pixel height equals that of
    // the unscaled text. size() divides by the scale again and is half of it.
    TextSettings scaled = Settings(16);
    scaled.scale = 2.0f;
    TextLayout big = TextLayout::Build("Ag\nAg", scaled);
    EXPECT_EQ(big.pixelHeight(), two.pixelHeight());
    EXPECT_EQ(big.size().y, two.pixelHeight() / 2.0f);

    TextLayout mixed = TextLayout::Build("a<size=64>B</size>c", Settings());
    EXPECT_GT(mixed.pixelHeight(), lineHeight);
    // A tag splits the line into runs even though the script and face stay the same.
    EXPECT_EQ(mixed.lines()[0].runs.size(), 3u);
}

TEST(TextAlign, LinesAlignInsideTheBlockAndTheBlockInsideTheRect)
{
    TextSettings s = Settings();
    s.alignment = TextAnchor::MiddleRight;
    TextLayout layout = TextLayout::Build("a\nlonger line", s);
    ASSERT_EQ(layout.lines().size(), 2u);
    // The longest line sets the block's width, so its own offset is 0 whatever the alignment.
    EXPECT_EQ(layout.lines()[1].x, 0);
    EXPECT_EQ(layout.lines()[0].x, layout.pixelWidth() - layout.lines()[0].width);
    s.alignment = TextAnchor::UpperCenter;
    TextLayout centred = TextLayout::Build("a\nlonger line", s);
    // An odd remainder cannot be halved in whole pixels, so either rounding is accepted.
    EXPECT_NEAR(centred.lines()[0].x, (centred.pixelWidth() - centred.lines()[0].width) / 2.0f, 1.0f);

    // With y upwards the rect spans 100..400 by 200..300. Centred, the block starts at x = 100 +
    // (300 - 50) / 2 = 225; at the top its lower edge is at 300 - 20 = 280, in the middle at 200 +
    // (100 - 20) / 2 = 240.
    const Rect rect(100, 200, 300, 100);
    const Vector2 block(50, 20);
    struct Case
    {
        TextAnchor anchor;
        Vector2 origin;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {100, 280}},    {TextAnchor::UpperCenter, {225, 280}},
        {TextAnchor::UpperRight, {350, 280}},   {TextAnchor::MiddleLeft, {100, 240}},
        {TextAnchor::MiddleCenter, {225, 240}}, {TextAnchor::MiddleRight, {350, 240}},
        {TextAnchor::LowerLeft, {100, 200}},    {TextAnchor::LowerCenter, {225, 200}},
        {TextAnchor::LowerRight, {350, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::Place(block, rect, c.anchor), Rect(c.origin, block)) << int(c.anchor);
}

class TextCache : public ::testing::Test
{
protected:
    // The caches are static, so without the reset entries from one test would be counted in the
    // next.
    void TearDown() override { World::Reset(); }
};

TEST_F(TextCache, SameTextSharesATextureAndAlphaIsNotBaked)
{
    RenderedText a = TextRenderer::Render("Score", Settings(), Color::white());
    // Differs from the first call in alpha only and must share its texture, so the caller has to
    // apply the alpha when drawing.
    RenderedText b = TextRenderer::Render("Score", Settings(), Color(1, 1, 1, 0.2f));
    RenderedText c = TextRenderer::Render("Score", Settings(), Color::red());
    // "Score" fits easily in 500 pixels and looks the same, yet the wrap width is part of what
    // identifies an entry, so the texture is a new one.
    RenderedText d = TextRenderer::Render("Score", Settings(32, 500), Color::white());
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_NE(a.texture, d.texture);
    EXPECT_EQ(a.layout, c.layout) << "layouts do not depend on colour";
    // Text of nothing but white space yields no texture, so callers must check before they use it.
    EXPECT_FALSE(TextRenderer::Render("   \n ", Settings(), Color::white()).texture);
}

TEST_F(TextCache, ColoursAreBakedPerRun)
{
    RenderedText text = TextRenderer::Render("<color=#FF0000>II</color>II", Settings(48), Color::FromBytes(0, 0, 255));
    const Image& image = text.texture->image();
    // The second run's start divides the picture: red is expected to its left and blue, the base
    // colour, from there on.
    int splitX = text.layout->lines()[0].runs[1].x;
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            Color32 p = image.GetPixel(x, y);
            // Blended edge pixels are skipped. A solid pixel counts only if it has exactly its
            // side's colour, so a wrong colour shows as too low a count.
            if (p.a == 255)
                (x < splitX ? red : blue) += (x < splitX ? p == Color32{255, 0, 0, 255} : p == Color32{0, 0, 255, 255});
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

TEST_F(TextCache, EvictsLeastRecentlyUsedOverTheBudgetAndResetsWithTheWorld)
{
    // Tabular digits: every entry costs the same.
    RenderedText first = TextRenderer::Render("item1", Settings(), Color::white());
    // The cache holds just this entry, so its total is the price of one.
    size_t one = TextRenderer::textureBytes();
    // Room for two and a half entries: two fit, and a third forces exactly one out.
    TextRenderer::SetTextureBudget(one * 2 + one / 2);
    RenderedText second = TextRenderer::Render("item2", Settings(), Color::white());
    TextRenderer::Render("item1", Settings(), Color::white()); // touch: item2 is now the oldest
    TextRenderer::Render("item3", Settings(), Color::white());
    EXPECT_EQ(TextRenderer::textureEntries(), 2u);
    EXPECT_EQ(TextRenderer::Render("item1", Settings(), Color::white()).texture, first.texture);
    // The old item2 texture is still held by second, so a new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(TextRenderer::Render("item2", Settings(), Color::white()).texture, second.texture);
    World::Reset();
    EXPECT_EQ(TextRenderer::textureEntries(), 0u);
    EXPECT_EQ(TextRenderer::layoutEntries(), 0u);
    EXPECT_TRUE(first.texture) << "a texture in use outlives its cache entry";
}

} // namespace
} // namespace Engine::Render
