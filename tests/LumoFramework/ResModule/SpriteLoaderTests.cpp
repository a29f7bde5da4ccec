/*
 * Checks how SpriteLoader turns a resource name, an image file or a bare texture into a sprite,
 * and which of the results it caches. The fixture puts a PNG, a ".sprite" file and a JSON file
 * into the package before ResMgr starts, so the tests can reach a texture asset, a sprite asset
 * and an asset that is neither. Pointer comparisons tell a cached sprite from a newly built one,
 * and lookups through ResMgr show the resource behind it. Error lines are read from a Debug
 * capture, which has to exist before the call that logs.
 */
#include "Engine/Render/Image.h"
#include "Engine/Resources/AssetLoaders.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"
#include "LumoFramework/Scripts/Framework/ResModule/SpriteLoader.h"

namespace
{

using namespace Lumo;

// ".sprite" files: a PNG whose asset is a sprite over its left half, pivot at the bottom-left, 50 pixels per unit.
void RegisterSpriteFiles()
{
    Engine::AssetLoaders::Register(
        {".sprite", Engine::AssetType::Of<Engine::Sprite>(),
         [](const Engine::AssetSource& source) -> std::unique_ptr<Engine::Object>
         {
             const auto* data = reinterpret_cast<const uint8_t*>(source.bytes.data());
             auto texture = Engine::Texture2D::LoadFromMemory({data, source.bytes.size()}, source.name);
             // Bytes that do not decode give no texture, and the size is read from it just below.
             if (!texture)
                 return nullptr;
             // For the 8x4 frame.sprite this is {0, 0, 4, 4}. The half rectangle, corner pivot and
             // 50 pixels per unit all differ from what a plain texture gets (whole rectangle,
             // centre, 100), so a sprite that was rebuilt with defaults would be noticed.
             const Engine::Rect half{0.0f, 0.0f, texture->width() / 2.0f, static_cast<float>(texture->height())};
             return std::make_unique<Engine::Sprite>(texture, half, Engine::Vector2{0.0f, 0.0f}, 50.0f,
                                                     Engine::Vector4{}, source.name);
         }});
}

class SpriteLoaderTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        RegisterSpriteFiles();
        WritePng(PackagePath("Resources/Art/coin.png"), 8, 4);
        WritePng(PackagePath("Resources/Art/frame.sprite"), 8, 4);
        WriteText(PackagePath("Resources/Config/turns.json"), "{}");
        // Init comes last, when the loader is registered and the files are on disk, so nothing it
        // looks at can be absent.
        ResMgr::S()->Init();
    }

    // The assertion leaves only this helper when saving fails: the test is marked as failed, but
    // its caller goes on.
    static void WritePng(const std::string& path, int width, int height)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Engine::Render::Image image(width, height);
        // The tests read back the green channel, 20 / 255 or about 0.078.
        image.Fill({10, 20, 30, 255});
        ASSERT_TRUE(image.SavePng(path));
    }
};

TEST_F(SpriteLoaderTest, TextureAssetBecomesOneCachedSpriteOverTheWholeTexture)
{
    Engine::Sprite* sprite = SpriteLoader::S()->GetSpriteByName("Resources/Art/coin");

    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "Resources/Art/coin");
    EXPECT_EQ(sprite->rect(), (Engine::Rect{0.0f, 0.0f, 8.0f, 4.0f}));
    EXPECT_EQ(sprite->normalizedPivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->border(), Engine::Vector4{});
    // (7, 3) is the far corner of the 8x4 image, so this also shows that the texture has its full
    // size.
    EXPECT_NEAR(sprite->texture()->GetPixel(7, 3).g, 20.0f / 255.0f, 1e-4f);

    // The cache answers without a further load or reference, also for a call that asks for a border.
    EXPECT_EQ(SpriteLoader::S()->GetSpriteByName("Resources/Art/coin"), sprite);
    // The border is ignored here because the name is already cached; the sprite keeps its zero
    // border.
    EXPECT_EQ(SpriteLoader::S()->GetSpriteByName("Resources/Art/coin", {1, 1, 1, 1}), sprite);
    EXPECT_EQ(ResMgr::S()->GetRes("Resources/Art/coin", false)->refCount(), 1);
}

TEST_F(SpriteLoaderTest, CachedSpriteOutlivesTheUnloadedTexture)
{
    Engine::Sprite* sprite = SpriteLoader::S()->GetSpriteByName("Resources/Art/coin", 25.0f, {1, 1, 2, 2}, false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 25.0f);
    EXPECT_EQ(sprite->border(), (Engine::Vector4{1, 1, 2, 2}));

    // The sprite is still held while its resource is released. The reads below go through the
    // sprite's own texture, which therefore has to stay alive without the resource.
    ResMgr::S()->GetRes("Resources/Art/coin", false)->ReleaseRes();

    EXPECT_EQ(sprite->texture()->width(), 8);
    EXPECT_NEAR(sprite->texture()->GetPixel(0, 0).g, 20.0f / 255.0f, 1e-4f);
}

TEST_F(SpriteLoaderTest, LoadedSpriteIsReturnedAsItIsUnlessABorderIsForced)
{
    Engine::Sprite* loaded = SpriteLoader::S()->GetSpriteByName("Resources/Art/frame");
    ASSERT_NE(loaded, nullptr);
    // The very asset is handed out, with no copy made and nothing put into the sprite cache. If it
    // had been cached, the bordered request below would get this same pointer back, as it does for
    // the coin.
    EXPECT_EQ(loaded, ResMgr::S()->GetRes("Resources/Art/frame", false)->asset());

    Engine::Sprite* bordered = SpriteLoader::S()->GetSpriteByName("Resources/Art/frame", {1, 0, 1, 0});

    ASSERT_NE(bordered, nullptr);
    EXPECT_NE(bordered, loaded);
    // The new sprite differs from the loaded one in its border alone. Texture, rectangle, pivot
    // and the 50 pixels per unit are carried over instead of falling back to the defaults.
    EXPECT_EQ(bordered->texture(), loaded->texture());
    EXPECT_EQ(bordered->textureRect(), loaded->textureRect());
    EXPECT_EQ(bordered->normalizedPivot(), loaded->normalizedPivot());
    EXPECT_FLOAT_EQ(bordered->pixelsPerUnit(), 50.0f);
    EXPECT_EQ(bordered->border(), (Engine::Vector4{1, 0, 1, 0}));
    EXPECT_EQ(bordered->name(), "Resources/Art/frame");
    // Now cached: the plain form gets the bordered sprite too.
    EXPECT_EQ(SpriteLoader::S()->GetSpriteByName("Resources/Art/frame"), bordered);
}

TEST_F(SpriteLoaderTest, NamesThatGiveNoSpriteLogAndReturnNone)
{
    struct Case
    {
        std::string name;
        std::string line;
    };
    // An empty name has a message of its own. A missing file, an asset that is not a sprite and a
    // name without the "Resources/" prefix all end in the same load error.
    const std::vector<Case> cases = {
        {"", "sprite name is null"},
        {"Resources/Art/missing", "load sprite Resources/Art/missing error !"},
        {"Resources/Config/turns", "load sprite Resources/Config/turns error !"},
        {"NoCreatorForThis", "load sprite NoCreatorForThis error !"},
    };
    for (const Case& item : cases)
    {
        // A new capture for each case keeps a line logged by an earlier name from satisfying a
        // later check.
        Engine::Debug::Capture capture;
        EXPECT_EQ(SpriteLoader::S()->GetSpriteByName(item.name), nullptr) << item.name;
        EXPECT_TRUE(capture.Contains(Engine::LogType::Error, item.line)) << item.name;
    }
}

TEST_F(SpriteLoaderTest, CacheFirstPrefersTheImageFileAndFallsBackToTheLoader)
{
    // The trailing slash matters, since folder and file name are joined by plain concatenation.
    // The loader gets the name without ".png".
    const std::string folder = DataPath("Photo/");
    WritePng(folder + "avatar.png", 2, 6);

    Engine::Sprite* fromFile = SpriteLoader::S()->GetSpriteCacheFirst("avatar", folder);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->name(), "avatar");
    EXPECT_EQ(fromFile->rect(), (Engine::Rect{0.0f, 0.0f, 2.0f, 6.0f}));
    EXPECT_FLOAT_EQ(fromFile->pixelsPerUnit(), 100.0f);

    // With the file gone, only the cache can still answer with the same pointer.
    std::filesystem::remove(folder + "avatar.png");
    EXPECT_EQ(SpriteLoader::S()->GetSpriteCacheFirst("avatar", folder), fromFile);

    // The folder holds no such image, so the request falls through to the resource. The equal
    // pointers show that both entry points share one cache entry for the name.
    Engine::Sprite* fromLoader = SpriteLoader::S()->GetSpriteCacheFirst("Resources/Art/coin", folder);
    EXPECT_NE(fromLoader, nullptr);
    EXPECT_EQ(fromLoader, SpriteLoader::S()->GetSpriteByName("Resources/Art/coin"));
}

TEST_F(SpriteLoaderTest, CacheFirstWithAnUndecodableFileLogsAndCachesNothing)
{
    const std::string folder = DataPath("Photo/");
    WriteText(folder + "broken.png", "not a png");

    Engine::Debug::Capture capture;
    EXPECT_EQ(SpriteLoader::S()->GetSpriteCacheFirst("broken", folder), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "cannot decode broken"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "texture is null!"));

    // A valid 3x3 image now takes the same path. Had the failure been remembered under "broken",
    // this call would still return null.
    WritePng(folder + "broken.png", 3, 3);
    Engine::Sprite* repaired = SpriteLoader::S()->GetSpriteCacheFirst("broken", folder);
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->rect().width, 3.0f);
    EXPECT_EQ(SpriteLoader::S()->GetSpriteCacheFirst("", folder), nullptr);
}

TEST_F(SpriteLoaderTest, SpriteFromTextureNeedsATexture)
{
    Engine::Debug::Capture capture;
    EXPECT_EQ(SpriteLoader::GetSpriteByTexture2D(nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "texture is null!"));

    auto texture = std::make_shared<Engine::Texture2D>(4, 2);
    auto sprite = SpriteLoader::GetSpriteByTexture2D(texture, {0, 0, 2, 2}, {0, 1}, 10.0f, {});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), texture);
    // The sprite's pivot is in pixels: the normalized {0, 1} times the 2x2 rectangle gives {0, 2}.
    EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.0f, 2.0f}));
}

} // namespace
