/*
 * Checks how SceneMgr unpacks the encrypted picture archive into the data folder, reads its index
 * and serves pictures, with a fallback whenever one cannot be had. Archive builds a small archive,
 * Launch ships it and starts the manager, and AwaitIndex runs frames until the index is read.
 * Before that point every name gives the fallback, so tests must wait before they expect a real
 * picture. Pictures are told apart by width alone. The data folder outlives a Launch, so a second
 * one in the same test acts as a later start of the game.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Render/Image.h"
#include "GameScripts/Data/Constants.h"
#include "GameScripts/Manager/SceneMgr.h"
#include "GameScripts/PackageFixture.h"
#include "LumoFramework/Scripts/Tools/ZipUtility.h"

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

class SceneMgrTest : public PackageTest
{
protected:
    // Pictures of distinct sizes: the fallback is 4 wide, scene_bg1 16 and scene_bg2 24.
    static void WritePng(const fs::path& path, int width)
    {
        fs::create_directories(path.parent_path());
        Engine::Render::Image image(width, width);
        image.Fill({40, 90, 80, 255});
        ASSERT_TRUE(image.SavePng(path.string()));
    }

    static std::string ReadAll(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The archive as the build packs it: the index at the top, the pictures in a folder of their version.
    std::string Archive(const std::string& password, const std::string& index = "")
    {
        const fs::path source = m_Work / "archive";
        // Clears what an earlier call left, so that an old index or picture is not packed again.
        fs::remove_all(source);
        WritePng(source / "v3/scene_bg1.png", 16);
        WritePng(source / "v3/scene_bg2.png", 24);
        std::ofstream(source / "config_3.json")
            << (index.empty() ? R"({"scene_bg1":"v3/scene_bg1.png","scene_bg2":"v3/scene_bg2.png"})" : index);
        // The archive lies beside the source folder, not in it, or it would be packed into itself.
        const fs::path zip = m_Work / "scene_bg_configs.zip";
        Lumo::ZipUtility::Zip(source.string(), zip.string(), password);
        return ReadAll(zip);
    }

    void Launch(const std::string& archive)
    {
        // Drops the running state of the previous launch but leaves the files in m_DataDir, which
        // is what a restart of the game looks like.
        Engine::World::Reset();
        WritePng(m_Work / "fallback.png", 4);
        ShipConfig({{"scene_bg_configs.bytes", archive}, {"scene_bg1.png", ReadAll(m_Work / "fallback.png")}});
        StartResources();
        SceneMgr::S()->Init();
    }

    static void AwaitIndex()
    {
        // Completion arrives through the frame loop, so frames must keep running while waiting.
        // The deadline of 10 seconds turns a hang into a failed test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!SceneMgr::S()->initTask().IsCompleted() && std::chrono::steady_clock::now() < deadline)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(SceneMgr::S()->initTask().IsCompleted());
    }

    // Returns 0 when there is no texture at all, which keeps that case apart from the fallback
    // with its width of 4.
    static int Width(const std::string& name)
    {
        Engine::Ref<Engine::Texture2D> texture = SceneMgr::S()->LoadSceneImage(name);
        return texture ? texture->width() : 0;
    }

    fs::path Scenes() const { return m_DataDir / "Scenes"; }

    TestSupport::TestDir m_Work{"scene-work"};
};

// Init is left out on purpose: even without an index or an archive, a request must return the
// shipped fallback.
TEST_F(SceneMgrTest, BeforeInitEveryPictureIsTheFallback)
{
    WritePng(m_Work / "fallback.png", 4);
    ShipConfig({{"scene_bg1.png", ReadAll(m_Work / "fallback.png")}});
    StartResources();
    EXPECT_EQ(Width("scene_bg2"), 4);
}

TEST_F(SceneMgrTest, TheFirstLaunchUnpacksThenServesAndCachesEachPicture)
{
    Launch(Archive(Constants::SceneCryptoKey()));
    // Unpacked, but the index is not read yet: the fallback, not cached.
    EXPECT_TRUE(fs::is_regular_file(Scenes() / "config_3.json"));
    EXPECT_EQ(Width("scene_bg2"), 4);
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg1"), 16);
    EXPECT_EQ(Width("scene_bg2"), 24);
    // Equal pointers mean that the second request was answered from the cache, since loading again
    // would make a new texture.
    EXPECT_EQ(SceneMgr::S()->LoadSceneImage("scene_bg2").Get(), SceneMgr::S()->LoadSceneImage("scene_bg2").Get());
    // The index has no such name. It is asked for twice because the second request must give the
    // fallback as well.
    EXPECT_EQ(Width("scene_bg7"), 4);
    EXPECT_EQ(Width("scene_bg7"), 4);
    // Unpacking goes through this working folder, which must be gone once the files are in place.
    EXPECT_FALSE(fs::exists(m_DataDir / "Scenes.unpack"));
}

TEST_F(SceneMgrTest, ASecondLaunchReadsTheIndexWithoutUnpacking)
{
    const std::string archive = Archive(Constants::SceneCryptoKey());
    Launch(archive);
    AwaitIndex();
    // The removed file works as a probe: unpacking again would bring it back, so its absence after
    // the second launch shows that only the index was read.
    fs::remove(Scenes() / "v3/scene_bg2.png");
    Launch(archive);
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg1"), 16);
    // Not unpacked again: the removed picture stays missing and the fallback answers for it.
    EXPECT_FALSE(fs::exists(Scenes() / "v3/scene_bg2.png"));
    EXPECT_EQ(Width("scene_bg2"), 4);
}

TEST_F(SceneMgrTest, AWrongPasswordFallsBackForEverySceneAndTheNextLaunchRetries)
{
    Engine::Debug::Capture capture;
    Launch(Archive("AAAAAAAAAAAAAAAA"));
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg1"), 4);
    EXPECT_EQ(Width("scene_bg2"), 4);
    // The index in its final place marks a finished unpack. As it is absent here, the next launch
    // tries again, and succeeds with the right password.
    EXPECT_FALSE(fs::exists(Scenes() / "config_3.json"));
    EXPECT_FALSE(fs::exists(m_DataDir / "Scenes.unpack"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "[SceneMgr] scene pictures unavailable"));
    // The error may say that the pictures are unavailable, but it must not print the key.
    EXPECT_FALSE(capture.Contains(Constants::SceneCryptoKey()));

    Launch(Archive(Constants::SceneCryptoKey()));
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg2"), 24);
}

TEST_F(SceneMgrTest, AnUnpackThatCannotPutItsIndexInPlaceLeavesTheFallback)
{
    // Something in the index's place makes the last move fail, as a kill before it would leave things.
    fs::create_directories(Scenes() / "config_3.json/blocker");
    const std::string archive = Archive(Constants::SceneCryptoKey());
    Launch(archive);
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg2"), 4);
    EXPECT_FALSE(fs::exists(m_DataDir / "Scenes.unpack"));

    // With the obstacle gone, the same archive unpacks on the next launch, so the failed attempt
    // left nothing behind that counts as done.
    fs::remove_all(Scenes() / "config_3.json");
    Launch(archive);
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg2"), 24);
}

TEST_F(SceneMgrTest, IndexPathsOutsideTheFolderAreNotLoaded)
{
    // The file really exists where "../outside.png" leads from the Scenes folder, and it is 24
    // wide. A width of 4 therefore means that the path was refused, not that the file was missing.
    // The other entry still loads, so one bad path does not spoil the index.
    WritePng(m_DataDir / "outside.png", 24);
    Launch(Archive(Constants::SceneCryptoKey(), R"({"scene_bg1":"../outside.png","scene_bg2":"v3/scene_bg2.png"})"));
    AwaitIndex();
    EXPECT_EQ(Width("scene_bg1"), 4);
    EXPECT_EQ(Width("scene_bg2"), 24);
}

// The package as built: the pictures drawn by tools/artgen and packed by tools/scenepack.
class ShippedScenesTest : public GameServicesTest
{
};

TEST_F(ShippedScenesTest, TheFirstLaunchUnpacksTheBuiltArchiveAndServesEveryScenePicture)
{
    if (!fs::exists(fs::path(MAHJONG_PACKAGE_DIR) / "export_bundles/scenes"))
        GTEST_SKIP() << "this build packs no scene pictures";
    Engine::RegisterEngineComponents();
    StartStore();
    Lumo::ResMgr::S()->Init();
    SceneMgr::S()->Init();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!SceneMgr::S()->initTask().IsCompleted() && std::chrono::steady_clock::now() < deadline)
        Frame();
    // A name that is in no index gives the fallback, which serves as the reference below. Each of
    // the 12 pictures must be a different texture object, because a missing one would return this
    // same pointer.
    Engine::Ref<Engine::Texture2D> fallback = SceneMgr::S()->LoadSceneImage("no such picture");
    ASSERT_TRUE(fallback);
    for (int i = 1; i <= 12; ++i)
    {
        Engine::Ref<Engine::Texture2D> picture = SceneMgr::S()->LoadSceneImage("scene_bg" + std::to_string(i));
        ASSERT_TRUE(picture) << i;
        EXPECT_NE(picture.Get(), fallback.Get()) << i;
    }
}
