// Drawing through an offscreen renderer: a template of nested canvases rendered to PNG, and text in several
// scripts through the Text component.
#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine::UITest
{
namespace
{

using Render::Color32;

// PNG rows run top-down; the screen's y runs bottom-up.
Color32 At(const Render::Image& image, int x, int y)
{
    // With 200 rows, y 0 reads row 199 and y 199 reads row 0.
    return image.GetPixel(x, image.height() - 1 - y);
}

// Compares red, green and blue but not alpha. The tolerance is per channel and absorbs rounding in
// blending, and a mismatch does not stop the test, so one run reports all the wrong points.
void ExpectColor(const Render::Image& image, int x, int y, Color32 expected, int tolerance = 1)
{
    Color32 c = At(image, x, y);
    EXPECT_NEAR(c.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, expected.b, tolerance) << "at " << x << "," << y;
}

// Counts the pixels that are clearly not black, to show that something was drawn where exact
// colours cannot be foretold, as with smoothed text. The upper edges of the area are left out, so
// areas that touch do not share pixels.
int LitPixels(const Render::Image& image, Rect area)
{
    int lit = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
        {
            Color32 c = At(image, x, y);
            lit += (c.r + c.g + c.b) > 60 ? 1 : 0;
        }
    return lit;
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error, so the caller has to check
    // what it makes of the text.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Adds an offscreen renderer of the screen's size to the base fixture, so that stepping a frame
// also draws it and the pixels can be read back.
class UIRenderTest : public UITestBase
{
protected:
    void SetUp() override
    {
        UITestBase::SetUp();
        renderer = Render::SdlRenderer::CreateOffscreen(kScreen, kScreen);
        // A failed assertion in SetUp makes the test framework skip the test body, so no test goes
        // on to read pixels without a renderer.
        ASSERT_TRUE(renderer);
        Render::Graphics::SetRenderer(renderer.get());
    }
    void TearDown() override
    {
        // Graphics holds a plain pointer, so it is cleared first. The renderer itself lives until
        // the fixture is destroyed, after the world's reset.
        Render::Graphics::SetRenderer(nullptr);
        UITestBase::TearDown();
    }

    // Draws one frame and returns it as read back from the PNG written to disk.
    Render::Image Screenshot(const std::string& name)
    {
        Step();
        std::string path = testing::TempDir() + name;
        // Checked with EXPECT because ASSERT cannot be used in a function that returns a value; if
        // loading fails, the caller gets a default image.
        EXPECT_TRUE(renderer->ReadPixels().SavePng(path));
        std::optional<Render::Image> image = Render::Image::Load(path);
        EXPECT_TRUE(image);
        return image ? *image : Render::Image();
    }

    // Owned here, while Graphics only borrows it between SetUp and TearDown.
    std::unique_ptr<Render::SdlRenderer> renderer;
};

TEST_F(UIRenderTest, TemplateOfNestedCanvasesRendersToPng)
{
    // Starts before the template is parsed, so errors logged by parsing and by instantiating both
    // count.
    Debug::Capture log;
    std::string json = ReadFile(std::string(MAHJONG_FIXTURES_DIR) + "/ui/Canvases.template.json");
    // The resolver answers null for every asset, so the template has to parse and draw without any
    // outside sprite or font.
    auto tmpl = GameObjectTemplate::Parse(json, "Canvases", "Canvases.template.json",
                                          [](const std::string&, const AssetType&) -> Object* { return nullptr; });
    ASSERT_TRUE(tmpl);
    ASSERT_TRUE(Object::Instantiate(tmpl->root()));
    EXPECT_EQ(log.Count(LogType::Error), 0);

    Render::Image image = Screenshot("ui_canvases.png");
    // The pixel positions below are chosen for a 200-pixel screen, so a wrong size ends the test
    // before they are read.
    ASSERT_EQ(image.width(), kScreen);
    constexpr Color32 black{0, 0, 0, 255};
    constexpr Color32 red{255, 0, 0, 255};

    // An image covers exactly its rect.
    ExpectColor(image, 10, 10, red);
    ExpectColor(image, 45, 40, red);
    ExpectColor(image, 59, 15, red);
    // Just outside the edges: x 9 and x 60 are black beside red at 10 and 59, so the image fills
    // 10 up to but not including 60.
    ExpectColor(image, 9, 30, black);
    ExpectColor(image, 30, 9, black);
    ExpectColor(image, 60, 30, black);
    // Nested canvases with their own order: -1 draws under the parent canvas, 1 over it.
    ExpectColor(image, 30, 30, red);
    ExpectColor(image, 55, 55, {0, 255, 255, 255});
    // The canvas with the higher order is on top, although it comes first in the hierarchy.
    ExpectColor(image, 165, 165, {255, 255, 0, 255});
    // Blue belongs to the lower canvas and shows here, where the yellow one does not cover it.
    ExpectColor(image, 130, 130, {0, 0, 255, 255});
    // Group alpha 0.5 halves white over black.
    ExpectColor(image, 120, 30, {128, 128, 128, 255}, 2);
    // The mask cuts its child to the mask's rect and does not show its own graphic.
    ExpectColor(image, 5, 120, black);
    ExpectColor(image, 12, 120, {0, 255, 0, 255});
    ExpectColor(image, 49, 120, {0, 255, 0, 255});
    // One pixel past the last green one at x 49, which puts the right edge of the mask at exactly
    // 50.
    ExpectColor(image, 50, 120, black);
    ExpectColor(image, 30, 105, black);
    // The text draws inside its rect.
    EXPECT_GT(LitPixels(image, {100, 60, 90, 30}), 20);
}

TEST_F(UIRenderTest, GreyMaterialTintAndRichTextColour)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* grey = Make("Grey", canvas->transform(), {0, 0, 50, 50}, Color(1, 0, 0));
    grey->SetGrey(true);
    Image* tinted = Make("Tinted", canvas->transform(), {100, 0, 50, 50}, Color(1, 1, 1));
    // The tint multiplies the graphic's own colour, so white times green must come out as pure
    // green.
    tinted->SetTintColor(Color(0, 1, 0, 1));
    Text* rich = Make<Text>("Rich", canvas->transform(), {0, 100, 200, 80});
    rich->SetFontSize(48);
    // Make leaves the text's own colour white, so blue pixels can come only from the tag.
    rich->SetText("<color=#0000FF>II</color>");
    Render::Image image = Screenshot("ui_grey.png");
    // Grey is the weighted brightness of the colour; pure red counts 0.299, and 0.299 * 255 is
    // about 76.
    ExpectColor(image, 25, 25, {76, 76, 76, 255}, 2);
    ExpectColor(image, 125, 25, {0, 255, 0, 255});
    int blue = 0;
    for (int y = 100; y < 180; ++y)
        for (int x = 0; x < 200; ++x)
        {
            Color32 c = At(image, x, y);
            // Asks for strong blue with little red and green, so white glyphs or faint smoothed
            // edges are not counted.
            blue += c.b > 200 && c.r < 40 && c.g < 40 ? 1 : 0;
        }
    EXPECT_GT(blue, 50) << "rich-text colour";
}

TEST_F(UIRenderTest, TextInFourScriptsHasNoMissingGlyph)
{
    Canvas* canvas = MakeCanvas("Canvas");
    const char* lines[] = {"Hello, world", "Привет, мир", "Xin chào thế giới", "สวัสดีชาวโลก"};
    std::vector<Text*> texts;
    for (int i = 0; i < 4; ++i)
    {
        // The lines start at y 150, 105, 60 and 15 and are 40 high, which leaves 5 pixels between
        // them, so each count below sees only its own line.
        Text* text = Make<Text>("Line", canvas->transform(), {5, 150.0f - 45.0f * i, 190, 40});
        text->SetText(lines[i]);
        text->SetFontSize(24);
        texts.push_back(text);
    }
    Render::Image image = Screenshot("ui_scripts.png");
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(texts[i]->missingGlyphCount(), 0) << lines[i];
        // A text that drew nothing could also report no missing glyph, so the pixels are checked
        // too.
        EXPECT_GT(LitPixels(image, {5, 150.0f - 45.0f * i, 190, 40}), 100) << lines[i];
    }
}

// A 9-sliced button drawn scaled at fractions of a pixel: its slices must meet with no gap between them.
TEST_F(UIRenderTest, ScaledSlicedImageHasNoSeams)
{
    // Solid white on a black screen, so a darker pixel inside the button can only come from a gap
    // or a blended slice edge.
    Render::Image pixels(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            pixels.SetPixel(x, y, {255, 255, 255, 255});
    // The four borders all differ, which would show up sides that are mixed up, and in both
    // directions they leave a middle piece of the 30 pixels to stretch.
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(std::move(pixels), "button"), {0, 0, 30, 30}, {0.5f, 0.5f},
                                 100.0f, {9, 11, 8, 10});
    ASSERT_TRUE(sprite);
    Canvas* canvas = MakeCanvas("Canvas");
    // One scale shrinks and one enlarges, and both put the slice edges between whole pixels.
    for (float scale : {0.73f, 1.37f})
    {
        SCOPED_TRACE(scale);
        GameObject* holder = GameObject::Create("Holder", canvas->transform(), true);
        Place(holder, {3.3f, 5.6f, 100, 100});
        holder->transform()->SetLocalScale({scale, scale, 1});
        Image* button = Make("Button", holder->transform(), {7.45f, 9.8f, 101.3f, 57.7f});
        button->SetSprite(sprite.get());
        button->SetType(Image::Type::Sliced);
        const Render::Image image = Screenshot("ui_sliced.png");
        // The holder scales about its bottom-left pivot, so its own offset is not scaled but the
        // button's is. At 0.73, x0 is 3.3 + 7.45 * 0.73, about 8.74, and x1 about 82.69.
        const float x0 = 3.3f + 7.45f * scale, y0 = 5.6f + 9.8f * scale;
        const float x1 = x0 + 101.3f * scale, y1 = y0 + 57.7f * scale;
        int seams = 0;
        // Rounding the start up and the end down skips border pixels that the button covers only
        // in part; at 0.73 the columns run from 9 to 81.
        for (int y = static_cast<int>(std::ceil(y0)); y < static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(std::ceil(x0)); x < static_cast<int>(x1); ++x)
                seams += At(image, x, y).r < 250 ? 1 : 0;
        EXPECT_EQ(seams, 0);
        // The holder is removed and a frame run before the next scale, so the first button cannot
        // hide gaps in the second.
        Object::Destroy(holder);
        Step();
    }
}

} // namespace
} // namespace Engine::UITest
