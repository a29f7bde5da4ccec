// The art drawn at build time by tools/artgen, read back through the engine: every name the game asks the card
// atlas for is there, at the size the tile shows it, drawn (not blank), and each A/B variant differs from its
// plain face; the scene backgrounds are full screen and dark enough behind the board for ivory tiles; the bundle
// "art" carries the atlas and the fallback scene picture.
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/AssetBundle.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

const std::string kArtDir = MAHJONG_ART_DIR;
const std::string kScenesDir = MAHJONG_SCENES_DIR;

struct Sheet
{
    AtlasDescription description;
    Render::Image image;
    std::map<std::string, AtlasSpriteEntry> byName;
};

const Sheet& CardSheet()
{
    static const Sheet sheet = []
    {
        Sheet out;
        std::ifstream in(kArtDir + "/cards_atlas.atlas.json");
        std::stringstream text;
        text << in.rdbuf();
        auto description = SpriteAtlas::ParseDescription(text.str(), "cards_atlas");
        if (description)
            out.description = *description;
        if (auto image = Render::Image::Load(kArtDir + "/" + out.description.texture))
            out.image = std::move(*image);
        for (const auto& entry : out.description.sprites)
            out.byName.emplace(entry.name, entry);
        return out;
    }();
    return sheet;
}

std::vector<std::string> FaceNames()
{
    std::vector<std::string> names;
    for (const char* suit : {"bamboos", "characters", "dots"})
        for (int n = 1; n <= 9; ++n)
            names.push_back(std::string("cardface_") + suit + std::to_string(n));
    for (const char* honour : {"east", "west", "south", "north", "reddragon", "whitedragon", "gerrndragon"})
        names.push_back(std::string("cardface_") + honour);
    for (int n = 1; n <= 4; ++n)
    {
        names.push_back("cardface_flower" + std::to_string(n));
        names.push_back("cardface_meditation" + std::to_string(n));
    }
    return names;
}

std::vector<std::string> VariedNames()
{
    std::vector<std::string> names;
    for (int n = 2; n <= 9; ++n)
        names.push_back("cardface_bamboos" + std::to_string(n));
    for (const char* honour : {"east", "west", "south", "north", "reddragon", "gerrndragon"})
        names.push_back(std::string("cardface_") + honour);
    return names;
}

// Share of pixels that are not fully transparent.
double Coverage(const Sheet& sheet, const AtlasSpriteEntry& e)
{
    int covered = 0;
    for (int y = e.y; y < e.y + e.h; ++y)
        for (int x = e.x; x < e.x + e.w; ++x)
            covered += sheet.image.GetPixel(x, y).a > 0;
    return static_cast<double>(covered) / (e.w * e.h);
}

int DifferingPixels(const Sheet& sheet, const AtlasSpriteEntry& a, const AtlasSpriteEntry& b)
{
    int differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            differing += !(sheet.image.GetPixel(a.x + x, a.y + y) == sheet.image.GetPixel(b.x + x, b.y + y));
    return differing;
}

TEST(CardAtlasArt, LoadsThroughTheEngineWithEveryFaceAndTileSprite)
{
    auto atlas = SpriteAtlas::LoadFromFile(kArtDir + "/cards_atlas.atlas.json");
    ASSERT_TRUE(atlas);
    std::vector<std::string> names = FaceNames();
    for (const std::string& varied : VariedNames())
        for (const char* suffix : {"_b", "_c"})
            names.push_back(varied + suffix);
    ASSERT_EQ(names.size(), 42u + 28u);
    for (const std::string& name : names)
    {
        auto sprite = atlas->GetSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->rect().width, 200) << name;
        EXPECT_EQ(sprite->rect().height, 250) << name;
    }
    const std::map<std::string, std::pair<int, int>> tile = {
        {"tile_body", {242, 298}},   {"tile_mask", {242, 298}}, {"tile_back", {242, 298}}, {"tile_shadow", {282, 338}},
        {"tile_select", {282, 338}}, {"tile_hint", {282, 338}}, {"tile_lock", {72, 88}}};
    for (const auto& [name, size] : tile)
    {
        auto sprite = atlas->GetSprite(name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_EQ(sprite->rect().width, size.first) << name;
        EXPECT_EQ(sprite->rect().height, size.second) << name;
    }
    EXPECT_EQ(atlas->spriteCount(), static_cast<int>(names.size() + tile.size()));
}

TEST(CardAtlasArt, EveryFaceIsDrawnAndEveryVariantLooksDifferent)
{
    const Sheet& sheet = CardSheet();
    ASSERT_FALSE(sheet.image.empty());
    for (const std::string& name : FaceNames())
    {
        // Even the sparse faces (the one of characters, the white dragon's frame) cover a few percent.
        EXPECT_GT(Coverage(sheet, sheet.byName.at(name)), 0.04) << name;
    }
    for (const std::string& name : VariedNames())
        for (const char* suffix : {"_b", "_c"})
        {
            const auto& plain = sheet.byName.at(name);
            const auto& variant = sheet.byName.at(name + suffix);
            EXPECT_GT(DifferingPixels(sheet, plain, variant), plain.w * plain.h / 20) << name << suffix;
        }
    EXPECT_GT(DifferingPixels(sheet, sheet.byName.at("cardface_bamboos2_b"), sheet.byName.at("cardface_bamboos2_c")),
              1000);
}

TEST(SceneArt, TwelveFullScreenPicturesDarkBehindTheBoard)
{
    for (int n = 1; n <= 12; ++n)
    {
        const std::string path = kScenesDir + "/scene_bg" + std::to_string(n) + ".png";
        auto image = Render::Image::Load(path);
        ASSERT_TRUE(image) << path;
        ASSERT_EQ(image->width(), 1080) << path;
        ASSERT_EQ(image->height(), 1920) << path;
        // Mean luminance of the board's band, well below the tiles' ivory (about 0.95).
        double sum = 0;
        int count = 0;
        for (int y = 600; y < 1380; y += 4)
            for (int x = 0; x < 1080; x += 4)
            {
                const Render::Color32 c = image->GetPixel(x, y);
                sum += (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
                ++count;
            }
        EXPECT_LT(sum / count, 0.5) << path;
    }
}

TEST(ArtBundle, CarriesTheCardAtlasAndTheFallbackScenePicture)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(std::string(MAHJONG_PACKAGE_DIR) + "/export_bundles/art");
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->Contains("scene_bg1"));
    // The game asks for the atlas by this name; the sheet comes from the same bundle.
    auto* atlas = bundle->LoadAsset<SpriteAtlas>("Cards_Atlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->GetSprite("cardface_gerrndragon_c"));
    EXPECT_EQ(atlas->GetSprite("cardface_gerrndragon_c")->rect().height, 250);
    bundle->Unload(true);
}

} // namespace
} // namespace Engine
