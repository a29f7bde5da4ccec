/*
 * Covers loading that finishes within the call: a name is resolved through the tables or the
 * built-in prefix, the bundles it needs are queued ahead of it, and the result comes straight
 * back. The first fixture writes a small package of its own, while the second runs the same path
 * against the built package. Some tests skip the loader and work on resources from the manager
 * directly, to show which guarantees depend on a loader holding the bundle.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Resources/AssetBundle.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/ResModule/RecordingStrategy.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/InternalRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

namespace
{

using namespace Lumo;

class ResLoaderSyncTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        WriteBundle("atlas", {{"Art/tile_face.txt", "face"}});
        WriteBundle("ui", {{"UI/mahjongitem.template.json", R"({"children": [{"name": "content"}]})"},
                           {"Config/level_hint.json", R"({"hint": 1})"}});
        WriteShippedTable("atlas", 10, {{"atlas", {"tile_face"}}});
        // The only dependency in this package: ui needs atlas, although the two are described by
        // separate tables, so dependencies must resolve across tables.
        WriteShippedTable("ui", 10, {{"ui", {"mahjongitem", "level_hint"}, {"atlas"}}});
        WriteText(PackagePath("Resources/Config/turn_config.json"), R"({"turns": 3})");
        ResMgr::S()->Init();
    }
};

TEST_F(ResLoaderSyncTest, BundledAssetLoadsAfterItsBundleAndTheBundlesItNeeds)
{
    RecordingStrategy strategy;
    auto loader = ResLoader::Allocate("MahjongItem", &strategy);

    Engine::Object* asset = loader->LoadSync("MahjongItem");

    auto* prefab = dynamic_cast<Engine::GameObject*>(asset);
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->transform()->Find("content"), nullptr);
    EXPECT_EQ(strategy.sync,
              (std::vector<std::string>{"AssetBundleRes:atlas", "AssetBundleRes:ui", "AssetRes:MahjongItem"}));
    // Three resources were loaded, but the notice for the whole queue comes once.
    EXPECT_EQ(strategy.allFinished, 1);
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 2);
    EXPECT_TRUE(loader->IsAllResLoadSuccess());
    // Loading an asset takes a hold on its bundle and gives it back afterwards, so what remains is
    // the loader's own reference.
    EXPECT_EQ(ResMgr::S()->GetRes("ui")->refCount(), 1);
}

TEST_F(ResLoaderSyncTest, NameWithThePrefixLoadsABuiltInResource)
{
    auto loader = ResLoader::Allocate("ConfigMgr");
    // The name carries no extension although the file is turn_config.json. "Resources/" only
    // selects the kind and is not part of the path inside it, as the error text for a missing one
    // shows.
    auto* text = dynamic_cast<Engine::TextAsset*>(loader->LoadSync("Resources/Config/turn_config"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), R"({"turns": 3})");
    EXPECT_NE(ResMgr::S()->GetRes<InternalRes>("Resources/Config/turn_config"), nullptr);
}

TEST_F(ResLoaderSyncTest, UnknownNameLogsAndGivesNothing)
{
    Engine::Debug::Capture capture;
    auto loader = ResLoader::Allocate("Level");

    EXPECT_EQ(loader->LoadSync("no_such_panel"), nullptr);

    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Not Find ResCreate For Res:no_such_panel"));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load Res:no_such_panel"));
    // No object is created for a name that cannot be resolved, so nothing is left to release.
    EXPECT_EQ(ResMgr::S()->GetRes("no_such_panel", false), nullptr);
    // The unknown name never entered the queue, and an empty queue counts as complete.
    EXPECT_EQ(loader->progress(), 1.0f);
}

TEST_F(ResLoaderSyncTest, MissingBuiltInResourceFailsAndStaysHeldWithoutAsset)
{
    Engine::Debug::Capture capture;
    auto loader = ResLoader::Allocate("ConfigMgr");
    EXPECT_EQ(loader->LoadSync("Resources/Config/missing"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load Asset From Resources:Config/missing"));
    // Unlike an unknown name, this one matches the prefix, so the object exists before the file is
    // looked for. The loader keeps its reference after the failure and has to release it as usual.
    auto res = ResMgr::S()->GetRes("Resources/Config/missing", false);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->resState(), eResState::kWaiting);
    EXPECT_EQ(res->refCount(), 1);
}

TEST_F(ResLoaderSyncTest, TableWinsOverThePrefix)
{
    WriteBundle("shadow", {{"resources/config/turn_config.json", R"({"turns": 9})"}});
    // The name reads like a built-in path but is also listed as a bundled asset. Getting an
    // AssetRes shows that the table is consulted before the prefix.
    WriteShippedTable("shadow", 10, {{"shadow", {"resources/config/turn_config"}}});
    ResMgr::S()->ReloadABTable();

    auto loader = ResLoader::Allocate("ConfigMgr");
    loader->LoadSync("resources/config/turn_config");
    auto res = ResMgr::S()->GetRes("resources/config/turn_config", false);
    EXPECT_NE(std::dynamic_pointer_cast<AssetRes>(res), nullptr);
}

TEST_F(ResLoaderSyncTest, CyclicBundleDependenciesFromATableDoNotRecurseWithoutEnd)
{
    WriteBundle("ring_a", {{"ring_item.json", "{}"}});
    WriteBundle("ring_b", {{"other.json", "{}"}});
    // ring_a needs ring_b and ring_b needs ring_a. The table lies in the data folder while the
    // zips are in the package, so the load also relies on a downloaded table being able to name
    // shipped bundles.
    WriteDownloadedTable("ring", 10, {{"ring_a", {"ring_item"}, {"ring_b"}}, {"ring_b", {}, {"ring_a"}}});
    ResMgr::S()->ReloadABTable();
    Engine::Debug::Capture capture;
    auto loader = ResLoader::Allocate("Ring");
    EXPECT_NE(loader->LoadSync("ring_item"), nullptr);
    // The link back to ring_a is reported and the load carries on, which is why the asset above is
    // still found.
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "circle depend : ring_b depend ring_a"));
}

TEST_F(ResLoaderSyncTest, SameNameTwiceHoldsOneReferenceAndRunsBothListeners)
{
    auto loader = ResLoader::Allocate("Level");
    int calls = 0;
    // Successes add 1 and failures 100, so the totals below count successful calls only.
    ResListener listener = [&](bool ok, IRes*) { calls += ok ? 1 : 100; };
    EXPECT_TRUE(loader->Add2Load("level_hint", listener));
    EXPECT_TRUE(loader->Add2Load("level_hint", listener));
    loader->LoadSync();

    EXPECT_EQ(calls, 2);
    // Two requests from one loader take a single reference, so a single release is enough to let
    // the resource go.
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint")->refCount(), 1);

    // Already ready: a listener given now runs inside Add2Load.
    EXPECT_TRUE(loader->Add2Load("level_hint", listener));
    EXPECT_EQ(calls, 3);
}

TEST_F(ResLoaderSyncTest, ArrayOfNamesQueuesTheLastNameFirst)
{
    RecordingStrategy strategy;
    auto loader = ResLoader::Allocate("Level", &strategy);
    loader->Add2Load(std::vector<std::string>{"Resources/Config/turn_config", "level_hint", "tile_face"});
    loader->LoadSync();
    // tile_face is last in the array, so it comes first, preceded by atlas. level_hint then brings
    // ui but not atlas again, since that is already there, and the built-in file ends the list.
    EXPECT_EQ(strategy.sync,
              (std::vector<std::string>{"AssetBundleRes:atlas", "AssetRes:tile_face", "AssetBundleRes:ui",
                                        "AssetRes:level_hint", "InternalRes:Resources/Config/turn_config"}));
}

TEST_F(ResLoaderSyncTest, AssetWhoseBundleIsNotLoadedFailsAndLeavesTheBundleCountAlone)
{
    Engine::Debug::Capture capture;
    // Created through the manager, without a loader, so nobody has loaded its bundle; an asset
    // does not do that by itself.
    auto asset = std::dynamic_pointer_cast<AssetRes>(ResMgr::S()->GetRes("level_hint", true));
    ASSERT_NE(asset, nullptr);
    int told = 0;
    asset->RegisterResListener([&](bool, IRes*) { ++told; });

    // This failure does not use up the listener: told stays 0 here and reaches 1 with the
    // successful load at the end.
    EXPECT_FALSE(asset->LoadSync());
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load Asset, Not Find AssetBundleImage:ui"));
    EXPECT_EQ(asset->resState(), eResState::kWaiting);

    auto bundle = ResMgr::S()->GetRes("ui", true);
    ASSERT_TRUE(bundle->LoadSync());
    bundle->AddRef(); // held, as a loader holds it
    const int before = bundle->refCount();
    auto missing = ResMgr::S()->GetRes("tile_face", true); // its bundle "atlas" is not loaded
    EXPECT_FALSE(missing->LoadSync());
    // tile_face belongs to atlas, so its failure must not touch the count of ui.
    EXPECT_EQ(bundle->refCount(), before);

    EXPECT_TRUE(asset->LoadSync());
    EXPECT_EQ(told, 1); // the listener waited for the load that succeeded
}

TEST_F(ResLoaderSyncTest, AssetOfABundleNobodyHoldsIsLostWithTheBundle)
{
    auto bundle = ResMgr::S()->GetRes("ui", true);
    // Neither GetRes nor LoadSync adds a reference, so the bundle is open with a count of 0.
    ASSERT_TRUE(bundle->LoadSync());
    auto asset = ResMgr::S()->GetRes("level_hint", true);

    // Its own hold is the only one: letting it go unloads the bundle and everything taken from it.
    EXPECT_FALSE(asset->LoadSync());
    EXPECT_EQ(bundle->resState(), eResState::kWaiting);
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 0);
}

} // namespace

namespace
{

using namespace Lumo;

class InstalledPackageTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        // Replaces only the package path, after the base has saved the earlier one, so TearDown
        // still restores it. The data folder stays temporary and empty, so no downloaded files can
        // take part.
        Engine::Application::SetPackagePath(MAHJONG_PACKAGE_DIR);
        ResMgr::S()->Init();
    }
};

TEST_F(InstalledPackageTest, BuiltTableServesTheBundledFixturesAndSounds)
{
    auto loader = ResLoader::Allocate("Probe");
    auto* probe = dynamic_cast<Engine::TextAsset*>(loader->LoadSync("bundle_probe"));
    ASSERT_NE(probe, nullptr);
    // The closing newline belongs to the expected text: the file must come through the bundle
    // unchanged.
    EXPECT_EQ(probe->text(), "{\"probe\": \"bundled\"}\n");
    auto* item = dynamic_cast<Engine::GameObject*>(loader->LoadSync("probe_item"));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->transform()->Find("content/icon"), nullptr);

    auto* music = dynamic_cast<Engine::AudioClip*>(loader->LoadSync("bgm_home"));
    ASSERT_NE(music, nullptr);
    // A lower bound, so the track may be exchanged for another of at least ten seconds.
    EXPECT_GE(music->length(), 10.0f);
    EXPECT_NE(loader->LoadSync("Resources/Config/AppConfig"), nullptr);
}

} // namespace
