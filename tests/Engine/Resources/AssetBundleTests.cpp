/*
 * Checks loading zip archives as asset bundles, from opening the file through finding assets by
 * name to the moment the loaded objects die. The direct calls answer at once with an object or
 * null, while the asynchronous ones finish only as Player::Step runs frames, so the tests step
 * until a request is done or ten seconds pass. Open bundles and loaded assets are counted in
 * static state, which is why World::Reset runs before and after each test. The fixture writes a
 * fresh archive every time, with entries chosen to clash, to refer outside the bundle and to refer
 * to themselves.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Resources/AssetBundle.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Tasks/Task.h"
#include "support/TestDir.h"
#include "support/ZipFiles.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace BundleTests
{
namespace
{

using namespace Engine;

// Gives the templates two asset references to fill in, one found in the bundle and one outside it.
class NoteHolder : public MonoBehaviour
{
    // The field names listed here are the keys under which the templates in SetUp store their
    // values.
    ENGINE_COMPONENT(NoteHolder, note, icon)
public:
    Ref<TextAsset> note;
    Ref<TextAsset> icon;
};

class AssetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPackagePath(MAHJONG_FIXTURES_DIR);
        World::Reset();
        RegisterEngineComponents();
        // The templates name this type as text, so it must be registered before one of them is
        // loaded.
        TypeRegistry::Register<NoteHolder>();
        // Config/Foo.json and Text/foo.txt share a short name, the panel's icon is not in the
        // archive, the loop's child names its own template, and Data/ is a bare folder entry.
        // Several tests rely on these, and on their order.
        TestSupport::WriteZip(Path("ui"), {{"Config/Foo.json", R"({"foo": 1})"},
                                           {"UI/Panel.template.json",
                                            R"({"components": [{"type": "NoteHolder", "note": {"asset": "Config/Foo"},
                                    "icon": {"asset": "ResourcesTests/Greeting"}}], "children": [{"name": "Body"}]})"},
                                           {"UI/Loop.template.json", R"({"components": [{"type": "NoteHolder"}],
                                    "children": [{"name": "Self", "components": [{"type": "NoteHolder",
                                    "note": {"asset": "loop"}}]}]})"},
                                           {"Text/foo.txt", "short name twin"},
                                           {"Data/", ""}});
    }
    void TearDown() override { World::Reset(); }

    std::string Path(const std::string& name) const { return (m_Root / name).string(); }

    // Gives up quietly after ten seconds so that a stuck request cannot hang the run. Callers must
    // therefore check the outcome themselves.
    static void StepUntilDone(const AsyncOperation& op)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!op.isDone() && std::chrono::steady_clock::now() < deadline)
        {
            Player::Step(1.0f / 60.0f);
            // Leaves time for work on other threads; without it the loop would spin through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TestSupport::TestDir m_Root{"engine-bundles"};
};

TEST_F(AssetBundleTest, AssetsAreFoundByFullNameNameWithoutExtensionOrShortNameInAnyCase)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(Path("ui"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->name(), "ui");
    // Names keep the archive's order and letter case, and the folder entry is left out.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Config/Foo.json", "UI/Panel.template.json",
                                                                    "UI/Loop.template.json", "Text/foo.txt"}));

    auto* foo = bundle->LoadAsset<TextAsset>("Config/Foo.json");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->text(), R"({"foo": 1})");
    EXPECT_EQ(foo->name(), "Foo");
    // The short name fits two entries, and the one that comes first in the archive wins, so "foo"
    // gives Config/Foo.json.
    for (const char* name : {"config/foo.json", "CONFIG/FOO", "config/foo", "foo", "FOO"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(bundle->LoadAsset<TextAsset>(name), foo); // the same object every time
    }
    // A name that names a specific entry wins over the short name both entries share.
    auto* twin = bundle->LoadAsset<TextAsset>("text/foo");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->text(), "short name twin");

    // For a template the whole ".template.json" ending is dropped to form the short name.
    EXPECT_TRUE(bundle->Contains("PANEL"));
    EXPECT_FALSE(bundle->Contains("Data"));
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<GameObject>("foo"), nullptr); // no entry of that type
    // Only Foo and its twin count: repeated loads return the same object, and failed ones add
    // nothing.
    EXPECT_EQ(AssetBundle::loadedAssetCount(), 2);
}

TEST_F(AssetBundleTest, TemplatesResolveTheirAssetsInTheBundleThenTheBuiltInResources)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(Path("ui"));
    auto* panel = bundle->LoadAsset<GameObject>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_NE(panel->transform()->Find("Body"), nullptr);
    auto* holder = panel->GetComponent<NoteHolder>();
    ASSERT_NE(holder, nullptr);
    // The reference and a direct load give the same object, so a template does not create a second
    // copy of an asset.
    EXPECT_EQ(holder->note.Get(), bundle->LoadAsset<TextAsset>("foo"));
    ASSERT_TRUE(holder->icon);
    // No entry of the archive has this name, so the text shows that the lookup went on to the
    // built-in resources.
    EXPECT_EQ(holder->icon->text(), "hello resources\n");
    // The same entry can be had as the built object or as the template behind it, depending on the
    // type asked for.
    EXPECT_NE(bundle->LoadAsset<GameObjectTemplate>("panel"), nullptr);

    // Capturing starts after the panel is loaded, so the error found below comes from the loop.
    // Its inner reference is reported, but the object itself is still returned.
    Debug::Capture log;
    auto* loop = bundle->LoadAsset<GameObject>("loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "refers to itself"));
}

TEST_F(AssetBundleTest, UnloadDecidesWhetherLoadedAssetsLive)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(Path("ui"));
    Ref<TextAsset> foo = bundle->LoadAsset<TextAsset>("foo");
    // A Ref turns false once its object is destroyed, which the plain bundle pointer could not
    // show.
    Ref<Object> bundleRef = bundle;
    // With false only the bundle goes. The asset stays usable and counted, and has to be freed by
    // itself through UnloadAsset.
    bundle->Unload(false);
    EXPECT_FALSE(bundleRef);
    ASSERT_TRUE(foo);
    EXPECT_EQ(foo->text(), R"({"foo": 1})");
    EXPECT_EQ(AssetBundle::loadedAssetCount(), 1);
    EXPECT_TRUE(AssetBundle::UnloadAsset(foo.Get()));
    EXPECT_FALSE(foo);
    EXPECT_EQ(AssetBundle::loadedAssetCount(), 0);

    // Unloading released the file, so the same path can be opened again.
    bundle = AssetBundle::LoadFromFile(Path("ui"));
    ASSERT_NE(bundle, nullptr);
    foo = bundle->LoadAsset<TextAsset>("foo");
    Ref<GameObject> panel = bundle->LoadAsset<GameObject>("panel");
    // With true the assets made from the bundle are destroyed too, the built GameObject included.
    bundle->Unload(true);
    EXPECT_FALSE(foo);
    EXPECT_FALSE(panel);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
}

TEST_F(AssetBundleTest, AFileAlreadyLoadedCannotBeLoadedAgain)
{
    AssetBundle* first = AssetBundle::LoadFromFile(Path("ui"));
    ASSERT_NE(first, nullptr);
    Debug::Capture log;
    EXPECT_EQ(AssetBundle::LoadFromFile(Path("ui")), nullptr);
    // A different spelling of the same path is still recognised as the same file.
    EXPECT_EQ(AssetBundle::LoadFromFile(m_Root.string() + "/./ui"), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // The asynchronous route refuses a loaded file as well: the request completes, but with a null
    // bundle.
    auto request = AssetBundle::LoadFromFileAsync(Path("ui"));
    StepUntilDone(*request);
    EXPECT_EQ(request->assetBundle(), nullptr);
    first->Unload(true);
    EXPECT_NE(AssetBundle::LoadFromFile(Path("ui")), nullptr);
}

TEST_F(AssetBundleTest, BadFilesAreRefusedWithAnError)
{
    {
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before they are opened below.
        std::ofstream(Path("text")) << "not a zip at all";
        std::ifstream in(Path("ui"), std::ios::binary);
        std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(Path("truncated"), std::ios::binary) << zip.substr(0, zip.size() / 2);
        // A zip keeps its directory and end record at the back, so losing just the last ten bytes
        // already makes the archive unreadable, although the entries' data is intact.
        std::ofstream(Path("cut_end"), std::ios::binary) << zip.substr(0, zip.size() - 10);
    }
    for (const char* name : {"missing", "text", "truncated", "cut_end"})
    {
        SCOPED_TRACE(name);
        // Created inside the loop, so each file starts from a count of zero and must log exactly
        // one error.
        Debug::Capture log;
        EXPECT_EQ(AssetBundle::LoadFromFile(Path(name)), nullptr);
        EXPECT_EQ(log.Count(LogType::Error), 1);
        auto request = AssetBundle::LoadFromFileAsync(Path(name));
        StepUntilDone(*request);
        // A failed request still completes, so code waiting on it goes on and finds null.
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->assetBundle(), nullptr);
    }
    // No refused file may stay registered as a loaded bundle.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
}

TEST_F(AssetBundleTest, ADeeplyNestedTemplateIsRefusedWithAnError)
{
    // Forty thousand brackets compress to almost nothing, so the size of the file gives no hint of
    // the depth inside it.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    TestSupport::WriteZip(Path("deep"),
                          {{"UI/Deep.template.json",
                            R"({"components": [{"type": "NoteHolder", "note": {"ref": "", "type": )" + deep + "}}]}"}});
    ASSERT_LT(std::filesystem::file_size(Path("deep")), 1024u); // a few hundred bytes on disk
    AssetBundle* bundle = AssetBundle::LoadFromFile(Path("deep"));
    // Opening succeeds because the template's depth matters only once it is loaded; the error is
    // expected from LoadAsset.
    ASSERT_NE(bundle, nullptr);
    Debug::Capture log;
    EXPECT_EQ(bundle->LoadAsset<GameObject>("deep"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "nested deeper than"));
}

TEST_F(AssetBundleTest, AsyncLoadsCompleteOnTheMainThreadInALaterFrame)
{
    Player::Step(1.0f / 60.0f);
    const int startFrame = Time::frameCount();
    auto open = AssetBundle::LoadFromFileAsync(Path("ui"));
    // A request is not done when it is returned, which gives the caller time to attach a handler
    // before completion.
    EXPECT_FALSE(open->isDone());
    StepUntilDone(*open);
    ASSERT_NE(open->assetBundle(), nullptr);
    EXPECT_GT(Time::frameCount(), startFrame);
    EXPECT_EQ(open->progress(), 1.0f);

    AssetBundle* bundle = open->assetBundle();
    auto read = bundle->LoadAssetAsync<TextAsset>("foo");
    const int readFrame = Time::frameCount();
    int frame = -1;
    // Notes the frame in which the handler runs, to show that it comes after the frame of the
    // request.
    read->completed += [&](AsyncOperation&) { frame = Time::frameCount(); };
    EXPECT_FALSE(read->isDone());
    StepUntilDone(*read);
    EXPECT_GT(frame, readFrame);
    EXPECT_EQ(read->asset(), bundle->LoadAsset<TextAsset>("foo"));

    // Loaded already: nothing to read, still completed in a later frame.
    auto again = bundle->LoadAssetAsync<TextAsset>("Config/Foo.json");
    EXPECT_FALSE(again->isDone());
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->asset(), read->asset());

    auto orphaned = bundle->LoadAssetAsync<GameObject>("panel");
    // Unloads while the request is still pending. It must complete all the same, with null, or its
    // waiters would never go on.
    bundle->Unload(true);
    StepUntilDone(*orphaned);
    EXPECT_TRUE(orphaned->isDone());
    EXPECT_EQ(orphaned->asset(), nullptr);
}

// The path is taken by value because a coroutine outlives the call that started it; a reference to
// the caller's temporary would dangle after the first wait.
Task<std::string> LoadFoo(std::string path)
{
    AssetBundle* bundle = co_await AssetBundle::LoadFromFileAsync(path);
    if (!bundle)
        co_return "<no bundle>";
    auto* text = dynamic_cast<TextAsset*>(co_await bundle->LoadAssetAsync<TextAsset>("foo"));
    co_return text ? std::string(text->text()) : "<none>";
}

TEST_F(AssetBundleTest, RequestsAreAwaitableInTasks)
{
    Task<std::string> task = LoadFoo(Path("ui"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The task moves on only while frames run, so it is stepped here, with a time limit in case it
    // never finishes.
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        Player::Step(1.0f / 60.0f);
    // Stops the test before GetResult is called on an unfinished task.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.GetResult(), R"({"foo": 1})");
}

TEST_F(AssetBundleTest, WorldResetUnloadsEveryBundleAndItsAssets)
{
    AssetBundle* bundle = AssetBundle::LoadFromFile(Path("ui"));
    Ref<TextAsset> foo = bundle->LoadAsset<TextAsset>("foo");
    // Left pending on purpose, to see what the reset does to a request under way.
    auto pending = bundle->LoadAssetAsync<TextAsset>("text/foo");
    World::Reset();
    EXPECT_FALSE(foo);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
    EXPECT_EQ(AssetBundle::loadedAssetCount(), 0);
    Player::Step(1.0f / 60.0f);
    // Unlike a request whose bundle is unloaded, one dropped by the reset is still not done after
    // the next frame, so code must not count on its completion across a reset.
    EXPECT_FALSE(pending->isDone());
}

TEST_F(AssetBundleTest, TheBuildPacksTheGeneratedSoundsIntoTheirBundle)
{
    // Opens a bundle made by the build instead of the fixture's archive, so the build has to have
    // produced it first.
    AssetBundle* sounds = AssetBundle::LoadFromFile(MAHJONG_PACKAGE_DIR "/export_bundles/sounds");
    ASSERT_NE(sounds, nullptr);
    auto* music = sounds->LoadAsset<AudioClip>("bgm_home");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->length(), 10.0f);
    auto* click = sounds->LoadAsset<AudioClip>("tile_click_2");
    ASSERT_NE(click, nullptr);
    // Length is in seconds: the click must last 90 milliseconds, give or take one.
    EXPECT_NEAR(click->length(), 0.09f, 1e-3f);
}

} // namespace
} // namespace BundleTests
