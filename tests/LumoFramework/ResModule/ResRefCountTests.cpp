/*
 * Pins down the lifetime rules of resources: when a count triggers a release, what happens to the
 * loaded object, and when the manager drops its entry. The first tests drive a bare resource by
 * hand through its states; the later ones go through loaders, bundles, pools and the factory.
 * Releasing works in two steps throughout: the asset goes at once, while the entry stays findable
 * until the next frame.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"
#include "LumoFramework/Scripts/Framework/ResModule/AbstractRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetBundleRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/AssetRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/HotUpdateRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/InternalRes.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResFactory.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

namespace
{

using namespace Lumo;

// Counts the two release hooks and makes SetResState public, so tests can put a resource into any
// state without loading a file.
class CountingRes : public AbstractRes
{
public:
    int zeroRefs = 0;
    int releases = 0;
    using AbstractRes::SetResState;

protected:
    void OnZeroRef() override
    {
        ++zeroRefs;
        // The base version does the actual release and leads to OnReleaseRes; without this call
        // zeroRefs would rise but releases would stay 0.
        AbstractRes::OnZeroRef();
    }
    void OnReleaseRes() override { ++releases; }
};

class ResRefCountTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        WriteBundle("ui", {{"UI/mahjongitem.template.json", R"({"children": [{"name": "content"}]})"},
                           {"Config/level_hint.json", R"({"hint": 1})"},
                           {"Config/level_tip.json", R"({"tip": 2})"}});
        // A single bundle without dependencies, so the active bundle count in these tests is
        // either 0 or 1.
        WriteShippedTable("ui", 10, {{"ui", {"mahjongitem", "level_hint", "level_tip"}}});
        WriteText(PackagePath("Resources/Config/turn_config.json"), "{}");
        ResMgr::S()->Init();
    }
};

TEST_F(ResRefCountTest, CountMayGoBelowZeroAndOnlyTheStepFromOneToZeroReleases)
{
    CountingRes res;
    // The count runs 0, -1, 0, 1, 0. Only the last step goes from 1 to 0 and triggers the release;
    // arriving at 0 from below does not.
    res.SubRef();
    EXPECT_EQ(res.refCount(), -1);
    EXPECT_EQ(res.zeroRefs, 0);
    res.AddRef();
    EXPECT_EQ(res.refCount(), 0);
    res.AddRef();
    // Set by hand because this kind loads nothing; the release is then visible as the return to
    // kWaiting.
    res.SetResState(eResState::kReady);
    res.SubRef();
    EXPECT_EQ(res.zeroRefs, 1);
    EXPECT_EQ(res.releases, 1);
    EXPECT_EQ(res.resState(), eResState::kWaiting);

    // Loading: the last holder going away changes nothing.
    res.AddRef();
    res.SetResState(eResState::kLoading);
    int calls = 0;
    res.RegisterResListener([&](bool, IRes*) { ++calls; });
    res.SubRef();
    EXPECT_EQ(res.resState(), eResState::kLoading);
    EXPECT_FALSE(res.ReleaseRes()); // and an explicit release refuses, dropping the listeners
    // Becoming ready would call a registered listener, so calls staying at 0 proves that the
    // refused release had dropped it.
    res.SetResState(eResState::kReady);
    EXPECT_EQ(calls, 0);
}

TEST_F(ResRefCountTest, ListenersAreOneShotAndProgressFollowsTheState)
{
    CountingRes res;
    EXPECT_EQ(res.progress(), 0.0f);
    std::vector<bool> results;
    res.RegisterResListener([&](bool ok, IRes*) { results.push_back(ok); });
    res.SetResState(eResState::kLoading);
    EXPECT_EQ(res.progress(), 0.0f); // the kind's own measure; none here
    res.SetResState(eResState::kReady);
    EXPECT_EQ(res.progress(), 1.0f);
    // Setting the same state again must not notify anyone: the list was used up by the first
    // kReady.
    res.SetResState(eResState::kReady);
    EXPECT_EQ(results, (std::vector<bool>{true}));

    int immediate = 0;
    // On a ready resource the listener runs inside the registration call, so whatever it captures
    // must already be usable.
    res.RegisterResListener([&](bool ok, IRes*) { immediate += ok ? 1 : 100; });
    EXPECT_EQ(immediate, 1);
    res.SetResState(eResState::kReady);
    EXPECT_EQ(immediate, 1); // called at once, not kept
}

TEST_F(ResRefCountTest, AssetIsLetGoAtOnceAndTheResourceLeavesInTheNextFramesPass)
{
    auto loader = ResLoader::Allocate("Level");
    // This reference does not keep the object alive. It turns false once the engine destroys the
    // object, which is how these tests observe unloading.
    Engine::Ref<Engine::Object> text = loader->LoadSync("level_hint");
    auto res = ResMgr::S()->GetRes("level_hint");
    const int total = ResMgr::S()->totalResCount();

    loader->ReleaseRes("level_hint");
    EXPECT_EQ(res->resState(), eResState::kWaiting);
    EXPECT_FALSE(text); // a plain asset is unloaded by the engine
    // Until the next frame the manager still returns the released resource, so finding an entry
    // does not mean that its asset is loaded.
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint"), res);

    Frame();
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint"), nullptr);
    EXPECT_EQ(ResMgr::S()->totalResCount(), total - 1);
    EXPECT_EQ(ResMgr::S()->GetRes("ui")->refCount(), 1); // the loader still holds the bundle

    // Requested again after the pass: a fresh object, taken from its class pool.
    auto again = ResMgr::S()->GetRes("level_hint", true);
    // The pool hands back the very object that res still points to. A pointer kept past the
    // removal can therefore turn into a different, newly named resource.
    EXPECT_EQ(again, res);
    EXPECT_EQ(again->name(), "level_hint");
    EXPECT_EQ(again->resState(), eResState::kWaiting);
}

TEST_F(ResRefCountTest, ReleasedTemplateIsOnlyDroppedAndTheBundleUnloadsItsAssetsWhenReleased)
{
    auto loader = ResLoader::Allocate("MahjongItem");
    Engine::Ref<Engine::Object> prefab = loader->LoadSync("MahjongItem");
    ASSERT_NE(dynamic_cast<Engine::GameObject*>(prefab.Get()), nullptr);
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 1);

    loader->ReleaseRes("MahjongItem");
    EXPECT_TRUE(prefab); // a scene object is not unloaded on its own
    // The loader also holds the bundle it queued for the asset, so it can be released by name.
    // That was the last reference, so the bundle closes.
    loader->ReleaseRes("ui");
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 0);
    EXPECT_FALSE(prefab); // the bundle went, with every object taken from it
}

TEST_F(ResRefCountTest, UnloadImageFalseKeepsTheObjectsTakenFromTheBundle)
{
    auto loader = ResLoader::Allocate("Level");
    Engine::Ref<Engine::Object> text = loader->LoadSync("level_hint");
    // With false the bundle is closed but the objects taken from it live on; each then ends with
    // the release of its own resource, as the last lines show.
    loader->UnloadImage(false);
    EXPECT_EQ(AssetBundleRes::s_ActiveCount, 0);
    EXPECT_EQ(ResMgr::S()->GetRes("ui")->resState(), eResState::kWaiting);
    ASSERT_TRUE(text);
    EXPECT_EQ(dynamic_cast<Engine::TextAsset*>(text.Get())->text(), R"({"hint": 1})");
    loader->ReleaseRes("level_hint");
    EXPECT_FALSE(text);
}

TEST_F(ResRefCountTest, RecycledLoadersReturnToTheirPoolAndLeaveTheActiveList)
{
    // The counters are static, so the checks compare with a starting value instead of fixed
    // numbers.
    const int before = ResLoader::activeResLoaderCount();
    auto loader = ResLoader::Allocate("Level");
    loader->LoadSync("level_tip");
    EXPECT_EQ(ResLoader::activeResLoaderCount(), before + 1);
    // Read after Allocate, which may itself take a loader out of the pool and lower the count.
    const int idle = ObjectPool<ResLoader>::S()->currentCount();

    ResLoader* raw = loader.get();
    loader->Recycle2Cache();
    EXPECT_EQ(ResLoader::activeResLoaderCount(), before);
    EXPECT_EQ(ObjectPool<ResLoader>::S()->currentCount(), idle + 1);
    // Recycling gave back the loader's references. No frame has run yet, so the entry can still be
    // found with a count of 0.
    EXPECT_EQ(ResMgr::S()->GetRes("level_tip")->refCount(), 0);
    loader.reset();

    auto reused = ResLoader::Allocate("Next");
    // The recycled loader is reused, with a new name and an empty queue, so nobody may go on using
    // a loader after recycling it.
    EXPECT_EQ(reused.get(), raw);
    EXPECT_EQ(reused->loaderName(), "Next");
    EXPECT_EQ(reused->progress(), 1.0f);
}

TEST_F(ResRefCountTest, ReleaseAllResOnceQuittingKeepsEveryReference)
{
    auto loader = ResLoader::Allocate("Level");
    loader->LoadSync("level_tip");
    ResMgr::S()->OnApplicationQuit();
    // After the quit notice this call leaves the references alone, so the count stays at 1 instead
    // of falling to 0.
    loader->ReleaseAllRes();
    EXPECT_EQ(ResMgr::S()->GetRes("level_tip")->refCount(), 1);
}

TEST_F(ResRefCountTest, ManagerLookupsNeverCreateUnlessAskedAndCheckTheKind)
{
    EXPECT_EQ(ResMgr::S()->GetRes("level_tip", false), nullptr);
    // Init loads only the tables; resource objects appear on request.
    EXPECT_EQ(ResMgr::S()->totalResCount(), 0);
    auto loader = ResLoader::Allocate("Level");
    loader->LoadSync("level_tip");
    EXPECT_EQ(ResMgr::S()->GetAsset<Engine::GameObject>("level_tip"), nullptr);
    EXPECT_NE(ResMgr::S()->GetAsset<Engine::TextAsset>("level_tip"), nullptr);
    EXPECT_NE(ResMgr::S()->GetRes<AssetRes>("level_tip"), nullptr);
    // The two typed lookups treat a mismatch differently: GetAsset returns null for the wrong
    // asset type, while GetRes throws for the wrong kind of resource.
    EXPECT_THROW(ResMgr::S()->GetRes<InternalRes>("level_tip"), std::bad_cast);
}

TEST_F(ResRefCountTest, FactoryChoosesTheKindByTableThenByPrefix)
{
    Engine::Debug::Capture capture;
    EXPECT_NE(std::dynamic_pointer_cast<AssetBundleRes>(ResFactory::Create("ui")), nullptr);
    // Table names are matched without regard to case; the table itself holds "level_tip".
    EXPECT_NE(std::dynamic_pointer_cast<AssetRes>(ResFactory::Create("LEVEL_TIP")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<InternalRes>(ResFactory::Create("Resources/Config/turn_config")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<HotUpdateRes>(ResFactory::Create("HotUpdateRes:export_bundles/ui")), nullptr);
    // An explicit kind bypasses the name: "x" is in no table and has no known prefix.
    EXPECT_NE(std::dynamic_pointer_cast<HotUpdateRes>(ResFactory::Create("x", eResType::kHotUpdateRes)), nullptr);
    EXPECT_EQ(ResFactory::Create("Unknown:x"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Not Find ResCreate For Res:Unknown:x"));

    // A later registration wins over an earlier one; invalid ones are refused.
    ResFactory::RegisterResCreate("Resources/Config/",
                                  [](const std::string& name) { return AssetRes::Allocate(name); });
    // The general "Resources/" rule matches this name too, so an AssetRes proves that the newer
    // registration is asked first.
    EXPECT_NE(std::dynamic_pointer_cast<AssetRes>(ResFactory::Create("Resources/Config/x")), nullptr);
    // An empty prefix is refused with an error.
    ResFactory::RegisterResCreate("", [](const std::string&) { return nullptr; });
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Register InValid Creator."));
    // A kind the factory does not know yields null and a log entry, not an exception.
    EXPECT_EQ(ResFactory::Create("x", 9), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Invalid assetType :9"));
}

} // namespace
