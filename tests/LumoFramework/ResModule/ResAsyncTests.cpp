/*
 * Exercises asynchronous loading at two levels: the manager's task queue, which runs eight
 * coroutines at a time, and the loader on top of it, which calls back once when its resources have
 * finished or failed. Each test starts the work, then drives frames by hand until a condition
 * holds, so what happens inside a call can be told apart from what needs a frame. Several tests
 * release a resource in the middle of a load to pin down who is still called back and when the
 * manager forgets the resource.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Resources/TextAsset.h"
#include "LumoFramework/ResModule/RecordingStrategy.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ResModule/IEnumeratorTask.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

#include <memory>

namespace
{

using namespace Lumo;

// A queue task that records when it starts and ends when its gate opens.
struct Gates
{
    std::vector<int> started;
    // Indexed by task id, so ids must stay below 16; the queue test uses 0 to 9.
    std::vector<bool> open = std::vector<bool>(16, false);
};

class GateTask : public IEnumeratorTask
{
public:
    GateTask(std::shared_ptr<Gates> gates, int id) : m_Gates(std::move(gates)), m_Id(id) {}
    Engine::Routine StartIEnumeratorTask(Run<> finishCallback) override
    {
        return Body(m_Gates, m_Id, std::move(finishCallback));
    }

private:
    // Static, with its arguments taken by value: they live in the coroutine frame, so the body
    // never touches the task object after a suspension and does not need it to stay alive.
    static Engine::Routine Body(std::shared_ptr<Gates> gates, int id, Run<> finishCallback)
    {
        // The queue test checks this list before stepping a frame, so a task with a free slot has
        // to reach this line inside PostIEnumeratorTask.
        gates->started.push_back(id);
        Engine::WaitUntil gate{[gates, id] { return gates->open[static_cast<size_t>(id)]; }};
        co_yield std::move(gate);
        // Reached only once the gate is open, so a closed gate keeps the task unfinished and its
        // queue slot taken.
        finishCallback();
    }

    std::shared_ptr<Gates> m_Gates;
    int m_Id;
};

class ResAsyncTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        WriteBundle("atlas", {{"Art/tile_face.txt", "face"}});
        WriteBundle("ui", {{"UI/mahjongitem.template.json", R"({"children": [{"name": "content"}]})"},
                           {"Config/level_hint.json", R"({"hint": 1})"}});
        // The tables must be on disk before Init. A table added later is seen only after
        // ReloadABTable, as in the ghost test below.
        WriteShippedTable("atlas", 10, {{"atlas", {"tile_face"}}});
        // "ui" depends on "atlas", so a request for either of its assets brings in three
        // resources: atlas, ui and the asset.
        WriteShippedTable("ui", 10, {{"ui", {"mahjongitem", "level_hint"}, {"atlas"}}});
        // Twelve files against a queue width of eight leave four loads waiting. Each file holds
        // its own index as text, so a test can tell which one it got.
        for (int i = 0; i < 12; ++i)
            WriteText(PackagePath("Resources/Config/c" + std::to_string(i) + ".json"), std::to_string(i));
        ResMgr::S()->Init();
    }

    static std::string Config(int i) { return "Resources/Config/c" + std::to_string(i); }
};

TEST_F(ResAsyncTest, QueueRunsEightAtOnceAndStartsTheRestInPostingOrderAsOthersFinish)
{
    auto gates = std::make_shared<Gates>();
    ResMgr* mgr = ResMgr::S();
    for (int i = 0; i < 10; ++i)
        mgr->PostIEnumeratorTask(std::make_shared<GateTask>(gates, i));
    EXPECT_EQ(gates->started, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(mgr->currentCoroutineCount(), 8);
    EXPECT_EQ(mgr->waitingTaskCount(), 2);

    // Gate 5 opens before gate 0 to show that any finished task frees a slot, and that the slot
    // goes to the longest waiting task: 8 starts and 9 keeps waiting.
    gates->open[5] = true;
    Frame();
    EXPECT_EQ(gates->started.back(), 8);
    EXPECT_EQ(mgr->currentCoroutineCount(), 8);
    Frame();
    EXPECT_EQ(gates->started.size(), 9u); // nothing else finished

    gates->open[0] = true;
    Frame();
    EXPECT_EQ(gates->started.back(), 9);
    EXPECT_EQ(mgr->waitingTaskCount(), 0);

    // Gates 0 and 5 are open already. This ends the other eight tasks, and since none are waiting
    // the running count falls straight to 0.
    for (size_t i = 0; i < 10; ++i)
        gates->open[i] = true;
    Frame();
    EXPECT_EQ(mgr->currentCoroutineCount(), 0);
}

TEST_F(ResAsyncTest, BundledAssetLoadsAsynchronouslyAfterItsBundles)
{
    RecordingStrategy strategy;
    auto loader = ResLoader::Allocate("MahjongItem", &strategy);
    bool done = false;
    // The table lists "mahjongitem", so the lookup ignores case, while the strategy still reports
    // the name as it was requested.
    loader->Add2Load("MahjongItem");
    loader->LoadAsync([&] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(StepUntil([&] { return done; }));

    // Dependencies come first: the asset can be taken only from an open bundle, and ui needs
    // atlas.
    EXPECT_EQ(strategy.async,
              (std::vector<std::string>{"AssetBundleRes:atlas", "AssetBundleRes:ui", "AssetRes:MahjongItem"}));
    EXPECT_EQ(strategy.allFinished, 1);
    EXPECT_NE(ResMgr::S()->GetAsset<Engine::GameObject>("MahjongItem"), nullptr);
    EXPECT_EQ(loader->progress(), 1.0f);
    EXPECT_EQ(ResMgr::S()->currentCoroutineCount(), 0);
}

TEST_F(ResAsyncTest, ManyResourcesGoThroughTheEightWideQueue)
{
    auto loader = ResLoader::Allocate("ConfigMgr");
    for (int i = 0; i < 12; ++i)
        loader->Add2Load(Config(i));
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    // Read before any frame: LoadAsync has already posted all twelve loads, 8 running and 4
    // waiting.
    EXPECT_EQ(ResMgr::S()->currentCoroutineCount(), 8);
    EXPECT_EQ(ResMgr::S()->waitingTaskCount(), 4);
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(loader->IsAllResLoadSuccess());
    // The last name posted had to wait for a slot, so its text shows that queued loads really ran.
    auto* last = ResMgr::S()->GetAsset<Engine::TextAsset>(Config(11));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), "11");
}

TEST_F(ResAsyncTest, LoaderWithEverythingReadyCallsBackBeforeLoadAsyncReturns)
{
    auto loader = ResLoader::Allocate("Level");
    loader->LoadSync("level_hint");
    int calls = 0;
    // With nothing left to load the callback runs inside LoadAsync, so callers must have their
    // state ready before the call. The frame afterwards checks that it is not repeated.
    loader->LoadAsync([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResAsyncTest, BuiltInResourceThatIsMissingFailsAndTheLoaderStillFinishes)
{
    Engine::Debug::Capture capture;
    auto loader = ResLoader::Allocate("ConfigMgr");
    std::vector<bool> results;
    loader->Add2Load("Resources/Config/missing", [&](bool ok, IRes*) { results.push_back(ok); });
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed to Load Asset From Resources:Config/missing"));
    // A failed load returns to kWaiting, the same state as before loading; there is no lasting
    // mark of the failure on the resource.
    EXPECT_EQ(ResMgr::S()->GetRes("Resources/Config/missing")->resState(), eResState::kWaiting);
}

TEST_F(ResAsyncTest, ReleasingAResourceThatIsAlreadyLoadingKeepsTheCompletionComing)
{
    auto loader = ResLoader::Allocate("ConfigMgr");
    loader->Add2Load(Config(0));
    loader->Add2Load(Config(1));
    int calls = 0;
    loader->LoadAsync([&] { ++calls; });
    // Both loads already hold a slot here. The loader must stop counting the released one, yet
    // still call back exactly once when the other finishes.
    loader->ReleaseRes(Config(0));
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ResMgr::S()->GetRes(Config(1))->resState(), eResState::kReady);

    // Releasing the only load in flight drops the callback, as for one still waiting to start.
    auto single = ResLoader::Allocate("ConfigMgr");
    single->Add2Load(Config(2));
    bool called = false;
    single->LoadAsync([&] { called = true; });
    single->ReleaseRes(Config(2));
    // StepUntil cannot wait for something that must not happen, so a fixed number of frames is
    // stepped instead.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(called);
}

TEST_F(ResAsyncTest, AssetsOfABundleThatFailsCountAsFinishedSoTheLoaderCompletes)
{
    // The table names two bundles but no zip is written for them. ghost_icon sits in ghost_skin,
    // which depends on ghost, so the failure has to travel from ghost through ghost_skin to the
    // icon.
    WriteShippedTable("ghost", 10, {{"ghost", {"ghost_panel"}}, {"ghost_skin", {"ghost_icon"}, {"ghost"}}});
    ResMgr::S()->ReloadABTable();
    Engine::Debug::Capture capture;
    auto loader = ResLoader::Allocate("GhostPanel");
    loader->Add2Load("ghost_panel");
    loader->Add2Load("ghost_icon"); // two levels above the missing bundle
    loader->Add2Load(Config(0));
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Failed Load AssetBundle:ghost"));
    EXPECT_EQ(ResMgr::S()->GetRes("ghost_panel")->resState(), eResState::kWaiting);
    EXPECT_EQ(ResMgr::S()->GetRes("ghost_icon")->asset(), nullptr);
    EXPECT_EQ(ResMgr::S()->GetRes(Config(0))->resState(), eResState::kReady);
    // Completion and success are separate: the callback came, but two assets failed, so callers
    // have to ask for the outcome.
    EXPECT_FALSE(loader->IsAllResLoadSuccess());
}

TEST_F(ResAsyncTest, ListenerRegisteredWhileLoadingIsCalledOnceAndForgotten)
{
    auto loader = ResLoader::Allocate("Level");
    int calls = 0;
    // A failure adds 100 and a success 1, so a total of 1 means exactly one successful call.
    loader->Add2Load("level_hint", [&](bool ok, IRes*) { calls += ok ? 1 : 100; });
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_EQ(calls, 1);

    auto res = ResMgr::S()->GetRes("level_hint");
    // Releasing and loading the same resource again makes it ready a second time; a listener still
    // registered would raise the total to 2.
    res->ReleaseRes();
    ASSERT_TRUE(res->LoadSync());
    EXPECT_EQ(calls, 1);
}

TEST_F(ResAsyncTest, AssetReleasedWhileLoadingSurvivesUntilItFinishesThenLeavesAtTheNextRelease)
{
    auto loader = ResLoader::Allocate("Level");
    loader->Add2Load("level_hint");
    bool done = false;
    loader->LoadAsync([&] { done = true; });
    // The predicate is tested between frames, which catches the moment when the bundle is ready
    // and the asset taken from it is still loading.
    ASSERT_TRUE(StepUntil([&] { return ResMgr::S()->GetRes("ui")->resState() == eResState::kReady; }));
    auto asset = ResMgr::S()->GetRes("level_hint");
    ASSERT_EQ(asset->resState(), eResState::kLoading);

    loader->ReleaseRes("level_hint");
    EXPECT_EQ(asset->refCount(), 0);
    Frame();
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint"), asset); // still loading: not removed
    ASSERT_TRUE(StepUntil([&] { return asset->resState() != eResState::kLoading; }));
    EXPECT_EQ(asset->resState(), eResState::kWaiting); // nobody holds it: the load fails
    Frame();
    // The earlier release came while the asset was loading, so that pass skipped it, and finishing
    // the load does not start a new one.
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint"), asset);

    auto other = ResLoader::Allocate("Other");
    other->LoadSync("tile_face");
    // Releasing an unrelated resource brings on the next pass, which removes everything without
    // holders, level_hint included.
    other->ReleaseRes("tile_face");
    Frame();
    EXPECT_EQ(ResMgr::S()->GetRes("level_hint"), nullptr);
    EXPECT_EQ(ResMgr::S()->GetRes("tile_face"), nullptr);
}

} // namespace
