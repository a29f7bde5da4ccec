// Atlas descriptions (the JSON is outside input), sprite validation, and an atlas sprite drawn on screen.
#include "Engine/Core/Debug.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/SpriteAtlas.h"
#include "support/TestDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Engine
{
namespace
{

TEST(AtlasDescription, ParsesEntriesWithDefaults)
{
    auto d = SpriteAtlas::ParseDescription(R"({"texture": "cards.png", "pixelsPerUnit": 50, "sprites": [
        {"name": "a", "x": 1, "y": 2, "w": 3, "h": 4},
        {"name": "b", "x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0, 1], "border": [1, 2, 3, 4]}]})",
                                           "test");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texture, "cards.png");
    EXPECT_EQ(d->pixelsPerUnit, 50.0f);
    ASSERT_EQ(d->sprites.size(), 2u);
    EXPECT_EQ(d->sprites[0].name, "a");
    EXPECT_EQ(d->sprites[0].x, 1);
    EXPECT_EQ(d->sprites[0].h, 4);
    // The first entry gives no pivot and gets the centre. The second gives its own, which must not
    // be replaced by the default.
    EXPECT_EQ(d->sprites[0].pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(d->sprites[1].pivot, Vector2(0, 1));
    EXPECT_EQ(d->sprites[1].border.z, 3.0f);
}

TEST(AtlasDescription, RefusesBadDocuments)
{
    // One fault is enough to refuse the whole document. The texture must not lead out of the
    // atlas's folder, whether by a parent step, an absolute path or a backslash. A scale of 1e39
    // is a valid JSON number but too large for a float, and the last document nests 300 arrays
    // deep.
    const std::string docs[] = {
        "not json",
        "[]",
        R"({"sprites": []})",
        R"({"texture": "../secret.png", "sprites": []})",
        R"({"texture": "/etc/x.png", "sprites": []})",
        R"({"texture": "a\\b.png", "sprites": []})",
        R"({"texture": "x.png", "sprites": {}})",
        R"({"texture": "x.png", "pixelsPerUnit": 0, "sprites": []})",
        R"({"texture": "x.png", "pixelsPerUnit": 1e39, "sprites": []})",
        R"({"texture": "x.png", "sprites": [], "extra": )" + std::string(300, '[') + std::string(300, ']') + "}",
    };
    for (const std::string& doc : docs)
    {
        // The label is cut to 80 characters because the last document holds 600 brackets.
        SCOPED_TRACE(doc.substr(0, 80));
        Debug::Capture capture;
        EXPECT_FALSE(SpriteAtlas::ParseDescription(doc, "bad.atlas.json"));
        // The error must carry the name given by the caller, so a log reader can tell which
        // description was refused.
        EXPECT_TRUE(capture.Contains(LogType::Error, "bad.atlas.json"));
    }
}

TEST(AtlasDescription, SkipsBadEntriesAndKeepsTheRest)
{
    Debug::Capture capture;
    auto d = SpriteAtlas::ParseDescription(R"({"texture": "x.png", "sprites": [
        {"x": 0, "y": 0, "w": 1, "h": 1},
        {"name": "neg", "x": -1, "y": 0, "w": 1, "h": 1},
        {"name": "empty", "x": 0, "y": 0, "w": 0, "h": 1},
        {"name": "float", "x": 0.5, "y": 0, "w": 1, "h": 1},
        {"name": "pivot", "x": 0, "y": 0, "w": 1, "h": 1, "pivot": [1]},
        {"name": "border", "x": 0, "y": 0, "w": 1, "h": 1, "border": [1e39, 0, 0, 0]},
        {"name": "good", "x": 0, "y": 0, "w": 1, "h": 1}]})",
                                           "x");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->sprites.size(), 1u);
    EXPECT_EQ(d->sprites[0].name, "good");
    // Each of the six bad entries logs one error. A malformed optional field, such as a pivot with
    // one number, drops its sprite instead of falling back to the default.
    EXPECT_EQ(capture.Count(LogType::Error), 6);
}

TEST(AtlasCreate, FlipsRowsAndDropsSpritesThatDoNotFit)
{
    auto texture = std::make_shared<Texture2D>(8, 4, "sheet");
    AtlasDescription d;
    d.texture = "sheet.png";
    // On the 8x4 sheet, "out" would reach x 7 + 2 = 9. The borders of "fatBorder" take 3 + 2 = 5
    // of its 4 pixels in width. The second "top" repeats a name, and the first one is kept.
    d.sprites = {{"top", 0, 0, 2, 1, {0.5f, 0.5f}, {}},
                 {"out", 7, 0, 2, 1, {0.5f, 0.5f}, {}},
                 {"fatBorder", 0, 0, 4, 4, {0.5f, 0.5f}, {3, 0, 2, 0}},
                 {"top", 4, 0, 1, 1, {0.5f, 0.5f}, {}}};
    Debug::Capture capture;
    auto atlas = SpriteAtlas::Create("sheet", d, texture);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->spriteCount(), 1);
    EXPECT_EQ(capture.Count(LogType::Error), 3);
    auto top = atlas->GetSprite("top");
    ASSERT_TRUE(top);
    // The description counts rows from the top and the sprite from the bottom, so y becomes 4 - 0
    // - 1 = 3. Divided by the sheet's size this gives the uv rect: 3/4 = 0.75 for y, 2/8 and 1/4
    // for the extent.
    EXPECT_EQ(top->rect(), Rect(0, 3, 2, 1));
    EXPECT_EQ(top->uvRect(), Rect(0, 0.75f, 0.25f, 0.25f));
    // The pivot is turned from a fraction into pixels: 0.5 of width 2 is 1, and 0.5 of height 1 is
    // 0.5.
    EXPECT_EQ(top->pivot(), Vector2(1, 0.5f));
    EXPECT_EQ(top->texture(), texture);
    EXPECT_FALSE(atlas->GetSprite("missing"));
}

class AtlasFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 4x2 sheet: left half red, right half green, as stored top row first.
        Render::Image sheet(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                sheet.SetPixel(x, y, x < 2 ? Render::Color32{255, 0, 0, 255} : Render::Color32{0, 255, 0, 255});
        // The description below names this file without a path, so both must lie in the same
        // directory.
        ASSERT_TRUE(sheet.SavePng((dir / "sheet.png").string()));
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a test loads it.
        std::ofstream(dir / "Tiles.atlas.json")
            << R"({"texture": "sheet.png", "sprites": [{"name": "red", "x": 0, "y": 0, "w": 2, "h": 2},
                                                        {"name": "green", "x": 2, "y": 0, "w": 2, "h": 2}]})";
    }
    TestSupport::TestDir dir{"render-atlas"};
};

TEST_F(AtlasFile, LoadsAndDrawsASpriteFromItsRect)
{
    auto atlas = SpriteAtlas::LoadFromFile((dir / "Tiles.atlas.json").string());
    ASSERT_TRUE(atlas);
    // The atlas takes its name from the file, without the ".atlas.json" ending.
    EXPECT_EQ(atlas->name(), "Tiles");
    auto green = atlas->GetSprite("green");
    ASSERT_TRUE(green);
    auto renderer = Render::SdlRenderer::CreateOffscreen(8, 8);
    renderer->BeginFrame();
    // The green sprite is the right half of the sheet, so its uv rect starts at x 0.5. Drawn at
    // 2x2, it puts one texel on each pixel.
    renderer->DrawQuad(Render::Quad::FromRect({0, 0, 2, 2}, Color::white(), green->uvRect()), green->texture().get());
    renderer->EndFrame();
    Render::Image out = renderer->ReadPixels();
    // Image rows run from the top, so the quad at engine y 0 to 2 fills rows 7 and 6 of the 8.
    // Column 2 lies just outside it and keeps the black background.
    EXPECT_EQ(out.GetPixel(0, 7), (Render::Color32{0, 255, 0, 255}));
    EXPECT_EQ(out.GetPixel(1, 6), (Render::Color32{0, 255, 0, 255}));
    EXPECT_EQ(out.GetPixel(2, 7), (Render::Color32{0, 0, 0, 255}));
}

TEST_F(AtlasFile, MissingTextureFailsWithALoggedError)
{
    // The description itself is well formed, so the failure comes from the texture, and the error
    // has to name that file.
    std::ofstream(dir / "Broken.atlas.json") << R"({"texture": "nothere.png", "sprites": []})";
    Debug::Capture capture;
    EXPECT_FALSE(SpriteAtlas::LoadFromFile((dir / "Broken.atlas.json").string()));
    EXPECT_TRUE(capture.Contains(LogType::Error, "nothere.png"));
}

} // namespace
} // namespace Engine
