/*
 * Runs the resource loader against fixture files and temporary packages: blocking and asynchronous
 * loads, path checks, caching, unloading, and the choice of loader by extension and type. Every
 * test starts from a reset world with the package path set to the fixtures, and tests that
 * generate their own files then point it at a temporary directory. A repeated load is expected to
 * return the same pointer, so comparing pointers is how caching is checked. Asynchronous requests
 * finish while frames are stepped, so the tests drive the frame loop themselves.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/AssetLoaders.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/Task.h"
#include "support/TestDir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace ResourcesTests
{
namespace
{

using namespace Engine;

// Lets template fixtures refer to other resources: Panel fills the text asset reference, and Loop
// uses the object reference to name itself.
class Holder : public MonoBehaviour
{
    ENGINE_COMPONENT(Holder, note, prefab)
public:
    Ref<TextAsset> note;
    Ref<GameObject> prefab;
};

// An asset type for the loader registered in ModuleLoadersPlugInByExtensionAndType. It keeps the
// file's bytes unchanged so that the test can compare them.
class FakeAsset : public Object
{
public:
    FakeAsset(std::string name, std::string content) : Object(std::move(name)), content(std::move(content)) {}
    std::string content;
};

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set again for each test, because the size limit and atlas tests leave the path pointing
        // at their temporary directories.
        Application::SetPackagePath(MAHJONG_FIXTURES_DIR);
        World::Reset();
        RegisterEngineComponents();
        // Must be registered before Panel or Loop is loaded, since both templates carry this
        // component.
        TypeRegistry::Register<Holder>();
    }
    // The reset also drops cached assets and pending requests, so no test sees what an earlier one
    // loaded.
    void TearDown() override { World::Reset(); }

    // Steps frames until `op` is done, bounded in wall time since the worker reads the file meanwhile.
    static void StepUntilDone(const AsyncOperation& op)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Running into the deadline reports nothing here, so callers must check the request
        // themselves afterwards.
        while (!op.isDone() && std::chrono::steady_clock::now() < deadline)
        {
            Player::Step(1.0f / 60.0f);
            // Gives the worker time to read between frames instead of spinning through a great
            // many of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(ResourcesTest, LoadReadsFilesByPathWithoutExtensionAndCachesThem)
{
    // Paths are relative to the package's Resources folder and leave out the file extension.
    auto* greeting = Resources::Load<TextAsset>("ResourcesTests/Greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->name(), "Greeting");
    EXPECT_EQ(greeting->text(), "hello resources\n");
    // The text is 16 bytes long but the file holds 19. The three extra bytes, beginning with 0xEF,
    // are a UTF-8 byte order mark, which bytes() keeps and text() leaves out.
    ASSERT_EQ(greeting->bytes().size(), 19u);
    EXPECT_EQ(greeting->bytes()[0], 0xEF);

    auto* config = Resources::Load<TextAsset>("ResourcesTests/Config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->text(), "{\"level\": 3}\n");
    auto* blob = Resources::Load<TextAsset>("ResourcesTests/Blob");
    ASSERT_NE(blob, nullptr);
    // The leading zero and the 255 show that binary content is neither cut at a null byte nor
    // altered as text.
    EXPECT_EQ(std::vector<uint8_t>(blob->bytes().begin(), blob->bytes().end()), (std::vector<uint8_t>{0, 1, 2, 255}));

    // Five loads of three files leave three cache entries. The untyped load finds the same entry
    // as the typed one.
    EXPECT_EQ(Resources::Load<TextAsset>("ResourcesTests/Greeting"), greeting);
    EXPECT_EQ(Resources::Load("ResourcesTests/Config"), config);
    EXPECT_EQ(Resources::cachedCount(), 3);
}

// A well-formed path that matches nothing is an ordinary miss and stays silent, while a malformed
// one also logs an error. Both give null, from Load as well as from LoadAsync.
TEST_F(ResourcesTest, UnknownPathGivesNullAndMalformedPathAlsoLogs)
{
    struct Case
    {
        std::string path;
        // True for paths that are malformed, as opposed to merely naming nothing.
        bool logs;
    };
    // Greeting.txt is well formed, but an extension is not part of a resource path, so it is a
    // plain miss. Parent segments are refused even where the path would end up back inside the
    // folder, as in the fifth case.
    const Case cases[] = {
        {"ResourcesTests/Nope", false},
        {"Nope/Deeper/Still", false},
        {"ResourcesTests/Greeting.txt", false},
        {"../Resources/ResourcesTests/Greeting", true},
        {"ResourcesTests/../ResourcesTests/Greeting", true},
        {"/etc/passwd", true},
        {"ResourcesTests//Greeting", true},
        {"ResourcesTests/Greeting/", true},
        {"ResourcesTests\\Greeting", true},
        {"", true},
        {std::string(2000, 'a'), true},
    };
    for (const Case& c : cases)
    {
        // Cut to 60 characters so that the 2000-character path does not flood the failure output.
        SCOPED_TRACE(c.path.substr(0, 60));
        // A new capture for each case, so an error logged for one path cannot satisfy the check
        // for the next.
        Debug::Capture log;
        EXPECT_EQ(Resources::Load(c.path), nullptr);
        // Comparing with the flag checks both directions: the error must appear for malformed
        // paths and must be absent for the others.
        EXPECT_EQ(log.Contains(LogType::Error, "Resources: invalid path"), c.logs);
        // Even an invalid path gives a usable request, which completes with a null asset, so
        // callers can await it without a special case.
        auto request = Resources::LoadAsync<TextAsset>(c.path);
        StepUntilDone(*request);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
    }
    // A file of another kind is not an asset of the asked type.
    EXPECT_EQ(Resources::Load<GameObject>("ResourcesTests/Greeting"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("ResourcesTests/Panel"), nullptr);
}

TEST_F(ResourcesTest, AsyncLoadCompletesOnTheMainThreadInALaterFrame)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    Player::Step(1.0f / 60.0f);
    const int startFrame = Time::frameCount();

    auto request = Resources::LoadAsync<TextAsset>("ResourcesTests/Config");
    int calls = 0;
    std::thread::id thread;
    int frame = -1;
    // Plain locals need no locking because the callback is expected on the main thread, which the
    // recorded thread id confirms.
    request->completed += [&](AsyncOperation& op)
    {
        ++calls;
        thread = std::this_thread::get_id();
        frame = Time::frameCount();
        EXPECT_EQ(&op, request.get());
    };
    // No frame has been stepped since the call, so the request cannot be done, however quickly the
    // worker has read the file.
    EXPECT_FALSE(request->isDone());
    EXPECT_LT(request->progress(), 1.0f);

    StepUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, mainThread);
    EXPECT_GT(frame, startFrame);
    EXPECT_EQ(request->progress(), 1.0f);
    auto* asset = dynamic_cast<TextAsset*>(request->asset());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->text(), "{\"level\": 3}\n");
    // The asynchronous result went into the same cache that blocking loads use.
    EXPECT_EQ(Resources::Load<TextAsset>("ResourcesTests/Config"), asset);

    bool late = false;
    // A handler added after completion is called at once, inside the +=, so late subscribers do
    // not miss the event.
    request->completed += [&](AsyncOperation&) { late = true; };
    EXPECT_TRUE(late);

    // Already cached: still not inside the call, but in the next frame.
    auto cached = Resources::LoadAsync<TextAsset>("ResourcesTests/Config");
    EXPECT_FALSE(cached->isDone());
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(cached->isDone());
    EXPECT_EQ(cached->asset(), asset);
    EXPECT_EQ(Resources::pendingCount(), 0);
}

Task<std::string> LoadText(std::string path)
{
    Object* asset = co_await Resources::LoadAsync<TextAsset>(path);
    auto* text = dynamic_cast<TextAsset*>(asset);
    co_return text ? std::string(text->text()) : "<none>";
}

// Returns the frame in which the await resumed, so the caller can tell that the unload did not
// finish in the frame that asked for it.
Task<int> UnloadThenFrame()
{
    co_await Resources::UnloadUnusedAssets();
    co_return Time::frameCount();
}

TEST_F(ResourcesTest, RequestsAreAwaitableInTasks)
{
    Task<std::string> config = LoadText("ResourcesTests/Config");
    Task<std::string> missing = LoadText("ResourcesTests/Nope");
    const int startFrame = Time::frameCount();
    Task<int> unload = UnloadThenFrame();
    EXPECT_FALSE(config.IsCompleted());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The unload is not part of the condition: the loads need at least one frame, and one frame is
    // enough for the unload to finish.
    while (!(config.IsCompleted() && missing.IsCompleted()) && std::chrono::steady_clock::now() < deadline)
        Player::Step(1.0f / 60.0f);
    ASSERT_TRUE(config.IsCompleted());
    EXPECT_EQ(config.GetResult(), "{\"level\": 3}\n");
    EXPECT_EQ(missing.GetResult(), "<none>");
    ASSERT_TRUE(unload.IsCompleted());
    EXPECT_GT(unload.GetResult(), startFrame);

    // A completed request does not suspend.
    auto request = Resources::LoadAsync<TextAsset>("ResourcesTests/Config");
    StepUntilDone(*request);
    // The request is a parameter and not a capture, because the closure is a temporary that dies
    // with this statement, while parameters are kept in the coroutine frame.
    Task<std::string> again = [](std::shared_ptr<ResourceRequest> r) -> Task<std::string>
    {
        Object* asset = co_await r;
        co_return std::string(static_cast<TextAsset*>(asset)->text());
    }(request);
    // Checked without stepping a frame, so the task must have run to its end inside the call.
    EXPECT_TRUE(again.IsCompleted());
}

// One template file can be seen in two ways: asked for as a GameObjectTemplate it gives the asset,
// asked for as a GameObject it gives that asset's root. An untyped load gives the template.
TEST_F(ResourcesTest, TemplatesLoadAsTheirAssetOrAsTheObjectToInstantiate)
{
    auto* tmpl = Resources::Load<GameObjectTemplate>("ResourcesTests/Panel");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name(), "Panel");
    GameObject* root = Resources::Load<GameObject>("ResourcesTests/Panel");
    EXPECT_EQ(root, tmpl->root());
    EXPECT_EQ(Resources::Load("ResourcesTests/Panel"), tmpl);
    // The template's asset reference resolved through the same resources.
    EXPECT_EQ(root->GetComponent<Holder>()->note, Resources::Load<TextAsset>("ResourcesTests/Config"));

    auto request = Resources::LoadAsync<GameObject>("ResourcesTests/Panel");
    StepUntilDone(*request);
    // The asynchronous path makes the same conversion from template to root as the blocking one.
    EXPECT_EQ(request->asset(), root);

    GameObject* copy = Object::Instantiate(root);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_NE(copy->transform()->Find("Body"), nullptr);
    // Instantiating the template asset clones its root, so the result is a GameObject and not
    // another template.
    auto* fromAsset = dynamic_cast<GameObject*>(Object::Instantiate(tmpl));
    ASSERT_NE(fromAsset, nullptr);
    EXPECT_EQ(fromAsset->name(), "Panel(Clone)");
    EXPECT_NE(fromAsset, copy);
}

// Loop's component refers to Loop, which is still being loaded when the reference is resolved. The
// load succeeds, and only that reference ends up null, with an error logged.
TEST_F(ResourcesTest, TemplateNamingItselfGetsNullForThatReference)
{
    Debug::Capture log;
    GameObject* loop = Resources::Load<GameObject>("ResourcesTests/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "'ResourcesTests/Loop' refers to itself"));
    EXPECT_FALSE(loop->GetComponent<Holder>()->prefab);
}

TEST_F(ResourcesTest, UnloadAndResetDestroyCachedAssets)
{
    Ref<TextAsset> first = Resources::Load<TextAsset>("ResourcesTests/Greeting");
    Resources::UnloadAsset(first.Get());
    // Unloading destroys the asset at once, with no frame in between, and the reference notices.
    EXPECT_FALSE(first);
    Ref<TextAsset> again = Resources::Load<TextAsset>("ResourcesTests/Greeting");
    ASSERT_TRUE(again);
    // The reload builds a new object, and the old reference does not come back to life by matching
    // it.
    EXPECT_NE(again, first);

    Ref<GameObject> root = Resources::Load<GameObject>("ResourcesTests/Panel");
    {
        Debug::Capture log;
        // The root belongs to its template, so unloading it directly is refused and it stays
        // alive. Unloading the template is what destroys it.
        Resources::UnloadAsset(root.Get());
        EXPECT_TRUE(log.Contains(LogType::Error, "UnloadAsset may only be used on individual assets"));
        EXPECT_TRUE(root);
    }
    Resources::UnloadAsset(Resources::Load<GameObjectTemplate>("ResourcesTests/Panel"));
    EXPECT_FALSE(root);

    // Destroyed elsewhere: UnloadUnusedAssets forgets it.
    int cached = Resources::cachedCount();
    Object::Destroy(Resources::Load<TextAsset>("ResourcesTests/Blob"));
    Player::Step(1.0f / 60.0f);
    // The destroyed asset is no longer counted, even before UnloadUnusedAssets has run.
    EXPECT_EQ(Resources::cachedCount(), cached);
    auto unload = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(unload->isDone());
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(Resources::cachedCount(), cached);

    Resources::Load<GameObject>("ResourcesTests/Panel");
    // Left unfinished on purpose, so that the reset meets a pending request as well as cached
    // assets.
    auto pending = Resources::LoadAsync<TextAsset>("ResourcesTests/Config");
    World::Reset();
    EXPECT_FALSE(again);
    EXPECT_EQ(Resources::cachedCount(), 0);
    EXPECT_EQ(Resources::pendingCount(), 0);
    EXPECT_EQ(Object::liveCount(), 0);
}

TEST_F(ResourcesTest, ModuleLoadersPlugInByExtensionAndType)
{
    // A loader is keyed by extension and asset type. Its callback receives the source's name and
    // bytes and hands over ownership of the new asset.
    AssetLoaders::Register({".fake", AssetType::Of<FakeAsset>(), [](const AssetSource& source) {
                                return std::make_unique<FakeAsset>(source.name, source.bytes);
                            }});
    auto* fake = Resources::Load<FakeAsset>("ResourcesTests/Sample");
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->name(), "Sample");
    EXPECT_EQ(fake->content, "made by a module loader");
    // The file exists and is already cached, but as a FakeAsset, so asking for text gives null.
    EXPECT_EQ(Resources::Load<TextAsset>("ResourcesTests/Sample"), nullptr);

    // Extensions match without regard to case, so .FAKE finds the loader registered as .fake.
    const AssetLoader* loader = AssetLoaders::ForFile("bundle/Sample.FAKE", AssetType::Of<FakeAsset>());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->extension, ".fake");
    // This name ends in both .json and .template.json; asking for a GameObject selects the
    // template loader.
    EXPECT_EQ(AssetLoaders::ForFile("ui/panel.template.json", AssetType::Of<GameObject>())->extension,
              ".template.json");
    EXPECT_EQ(AssetLoaders::ForFile("config.json", AssetType::Of<Object>())->extension, ".json");
    EXPECT_EQ(AssetLoaders::ForFile("image.unknown", AssetType::Of<Object>()), nullptr);
}

TEST_F(ResourcesTest, FilesOverTheSizeLimitAreRefused)
{
    TestSupport::TestDir package("engine-resources");
    std::filesystem::create_directories(package / "Resources");
    auto big = package / "Resources" / "Big.bytes";
    // The temporary stream closes at the end of this statement, so the file exists before it is
    // resized to one byte over the limit.
    std::ofstream(big).put('x');
    std::filesystem::resize_file(big, Resources::kMaxFileBytes + 1); // sparse, costs no disk
    Application::SetPackagePath(package.string());

    Debug::Capture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Big"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "is larger than"));
    // Cleared so that the last check can be met only by the asynchronous load's own error.
    log.Clear();
    auto request = Resources::LoadAsync<TextAsset>("Big");
    StepUntilDone(*request);
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "is larger than"));
}

TEST_F(ResourcesTest, AnAtlasLoadsWithTheSheetNextToIt)
{
    TestSupport::TestDir package("engine-resources");
    const auto folder = package / "Resources" / "Atlases";
    std::filesystem::create_directories(folder);
    Render::Image sheet(8, 4);
    sheet.Fill({255, 0, 0, 255});
    // The sheet's name differs from the atlas's, so it can be found only through the texture field
    // in the JSON.
    ASSERT_TRUE(sheet.SavePng((folder / "tiles_sheet.png").string()));
    std::ofstream(folder / "Tiles.atlas.json")
        << R"({"texture": "tiles_sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 4}]})";
    std::ofstream(folder / "Lost.atlas.json") << R"({"texture": "missing.png", "sprites": []})";
    // This texture path leads out of the atlas's own folder, and the load is expected to give null
    // with an error naming the atlas.
    std::ofstream(folder / "Escape.atlas.json") << R"({"texture": "../Config/x.png", "sprites": []})";
    Application::SetPackagePath(package.string());

    auto* atlas = Resources::Load<SpriteAtlas>("Atlases/Tiles");
    ASSERT_NE(atlas, nullptr);
    ASSERT_TRUE(atlas->GetSprite("a"));
    // The width of 4 comes from the JSON rectangle and the 8 below from the PNG, so both files
    // were read.
    EXPECT_EQ(atlas->GetSprite("a")->rect().width, 4);
    EXPECT_EQ(atlas->texture()->width(), 8);

    Debug::Capture log;
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Atlases/Lost"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "missing.png"));
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Atlases/Escape"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Escape"));
}

} // namespace
} // namespace ResourcesTests
