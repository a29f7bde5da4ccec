/*
 * Checks pools of reusable game objects, both through GameObjectPoolMgr by name and directly on a
 * GameObjectPool. Instances are cloned from a template, kept idle under a hidden container, handed
 * out by Allocate and returned by Recycle. The cache limit bounds idle instances, not those handed
 * out, and a separate limit bounds creation. Returning by object alone finds the pool through the
 * object's name, so a handed-out instance must keep its name. Destruction is checked after a
 * stepped frame.
 */
#include "Engine/Core/GameObject.h"
#include "LumoFramework/ResModule/ResFixture.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/PoolObjectComponent.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResLoader.h"
#include "LumoFramework/Scripts/Framework/ResModule/ResMgr.h"

namespace
{

using namespace Lumo;
using Engine::GameObject;

// Counts resets over all instances together, so the static counter has to be set to zero before
// each test.
class ResetCounter : public PoolObjectComponent
{
public:
    static inline int resets = 0;
    void OnReset2Cache() override { ++resets; }
};

class GameObjectPoolTest : public ResTest
{
protected:
    void SetUp() override
    {
        ResTest::SetUp();
        ResetCounter::resets = 0;
        m_Template = GameObject::Create("TileTemplate");
        // The child lets a test tell a full clone of the template from an empty object.
        GameObject::Create("content", m_Template->transform());
    }

    // Dereferences the lookup result directly, so the named pool must already exist.
    GameObjectPool& Pool(const std::string& name) { return *GameObjectPoolMgr::S()->group()->GetPool(name); }

    GameObject* m_Template = nullptr;
};

TEST_F(GameObjectPoolTest, TileTemplateFromItsBundleFillsTheMahjongPool)
{
    WriteBundle("game", {{"Prefabs/mahjongitem.template.json", R"({"children": [{"name": "content"}]})"}});
    WriteShippedTable("game", 1, {{"game", {"mahjongitem"}}});
    // Init comes after the bundle and its table are written, because it reads the table. The table
    // lists "mahjongitem" in lower case, yet the load below asks for "MahjongItem".
    ResMgr::S()->Init();
    auto loader = ResLoader::Allocate("MahjongItem");
    auto* tile = dynamic_cast<GameObject*>(loader->LoadSync("MahjongItem"));
    ASSERT_NE(tile, nullptr);

    // The last two arguments are the idle limit, 300, and the number of instances made in advance,
    // 10.
    GameObjectPoolMgr::S()->AddPool("MahjongPool", tile, 300, 10);

    GameObject* manager = GameObject::Find("[Tools]/PoolMgr");
    ASSERT_NE(manager, nullptr);
    Engine::Transform* container = manager->transform()->Find("MahjongPool");
    ASSERT_NE(container, nullptr);
    // The inactive container hides the idle instances without switching each one off.
    EXPECT_FALSE(container->gameObject()->activeSelf());
    EXPECT_EQ(container->childCount(), 10);
    EXPECT_EQ(container->GetChild(0)->gameObject()->name(), "MahjongPool");
    EXPECT_NE(container->GetChild(0)->Find("content"), nullptr);
    EXPECT_EQ(Pool("MahjongPool").currentCount(), 10);
    EXPECT_EQ(Pool("MahjongPool").maxCacheCount(), 300);

    GameObject* handed = GameObjectPoolMgr::S()->Allocate("MahjongPool");
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(Pool("MahjongPool").currentCount(), 9);
    EXPECT_FALSE(handed->activeInHierarchy()); // not re-parented: still under the hidden container
    handed->transform()->SetParent(nullptr);
    EXPECT_TRUE(handed->activeInHierarchy());
    // No pool is named here: the instance carries the pool's name, as checked above, and that name
    // leads it back.
    GameObjectPoolMgr::S()->Recycle(handed);
    EXPECT_EQ(Pool("MahjongPool").currentCount(), 10);
    EXPECT_EQ(handed->transform()->parent(), container);
}

TEST_F(GameObjectPoolTest, InstancesMadeInAdvanceRespectAPositiveLimit)
{
    struct Case
    {
        int max, init, made;
    };
    // A positive limit caps the advance count, so limit 3 with 5 requested makes 3. Zero and
    // negative limits mean no cap, so 0 with 5 makes 5 and -1 with 2 makes 2.
    for (const Case c : {Case{0, 5, 5}, Case{3, 5, 3}, Case{300, 10, 10}, Case{-1, 2, 2}})
    {
        const std::string name = "pool" + std::to_string(c.max) + "_" + std::to_string(c.init);
        SCOPED_TRACE(name);
        GameObjectPoolMgr::S()->AddPool(name, m_Template, c.max, c.init);
        EXPECT_EQ(Pool(name).currentCount(), c.made);
    }
    // No limit: any number of idle instances is kept.
    std::vector<GameObject*> extra;
    for (int i = 0; i < 4; ++i)
        extra.push_back(GameObject::Instantiate(m_Template));
    for (GameObject* instance : extra)
        GameObjectPoolMgr::S()->Recycle("pool0_5", instance);
    // 5 made in advance plus 4 returned from outside give 9. Naming the pool lets it accept
    // instances it did not create.
    EXPECT_EQ(Pool("pool0_5").currentCount(), 9);
}

TEST_F(GameObjectPoolTest, DoubleReturnFullPoolAndCreationLimit)
{
    GameObjectPoolMgr::S()->AddPool("Tiles", m_Template, 2, 0);
    GameObjectPool& pool = Pool("Tiles");
    GameObject* a = pool.Allocate();
    GameObject* b = pool.Allocate();
    // A third instance is handed out although the limit is 2, because that limit counts idle
    // instances only.
    GameObject* c = pool.Allocate();
    for (GameObject* g : {a, b, c})
        g->AddComponent<ResetCounter>();

    pool.Recycle(a);
    // The second return is ignored: the instance is neither stored twice nor reset again. Stored
    // twice, it could be handed to two users at once.
    pool.Recycle(a);
    EXPECT_EQ(pool.currentCount(), 1);
    EXPECT_EQ(ResetCounter::resets, 1);

    pool.Recycle(b);
    Engine::Ref<GameObject> third = c;
    pool.Recycle(c); // full: reset, then destroyed
    EXPECT_EQ(ResetCounter::resets, 3);
    // The destruction of the surplus instance is checked only after a frame has passed.
    Frame();
    EXPECT_FALSE(third);
    EXPECT_EQ(pool.currentCount(), 2);
    pool.Recycle(a); // full and already idle: reset, left alone
    EXPECT_EQ(pool.currentCount(), 2);

    auto limited = GameObjectPoolMgr::S()->CreatePool("Limited", m_Template, 0, 0, nullptr);
    limited->SetMaxCreateCount(1);
    EXPECT_NE(limited->Allocate(), nullptr);
    Engine::Debug::Capture capture;
    // Reaching the creation limit is an expected outcome: the caller gets null and nothing is
    // logged.
    EXPECT_EQ(limited->Allocate(), nullptr);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(GameObjectPoolTest, LoweringTheLimitDestroysTheMostRecentlyReturned)
{
    GameObjectPoolMgr::S()->AddPool("Tiles", m_Template, 10, 0);
    GameObjectPool& pool = Pool("Tiles");
    std::vector<Engine::Ref<GameObject>> instances;
    for (int i = 0; i < 7; ++i)
        instances.push_back(pool.Allocate());
    for (auto& instance : instances)
        pool.Recycle(instance.Get());
    // Seven instances were returned in the order 0 to 6. With a limit of 4, the surplus 3 are
    // taken from the end, so 4, 5 and 6 are destroyed and 0 to 3 remain.
    pool.SetMaxCacheCount(4);
    Frame();
    EXPECT_EQ(pool.currentCount(), 4);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<bool>(instances[static_cast<size_t>(i)]), i < 4) << i;
}

TEST_F(GameObjectPoolTest, UnknownPoolsAreReportedAndDuplicatesWarned)
{
    Engine::Debug::Capture capture;
    EXPECT_EQ(GameObjectPoolMgr::S()->Allocate("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Allocate Not Find Pool:Nope"));

    GameObjectPoolMgr::S()->AddPool("Tiles", m_Template, 5, 1);
    GameObjectPoolMgr::S()->AddPool("Tiles", m_Template, 9, 3);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Warning, "Already Init GameObjectPool:Tiles"));
    // The second AddPool changes nothing: the limit stays 5, not 9, and no further instances are
    // made.
    EXPECT_EQ(Pool("Tiles").maxCacheCount(), 5);

    GameObject* renamed = GameObjectPoolMgr::S()->Allocate("Tiles");
    renamed->SetName("Renamed");
    GameObjectPoolMgr::S()->Recycle(renamed);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "Recycle Not Find Pool:Renamed"));
    // The pool made one instance in advance, which is out. The failed return did not bring it
    // back, so the count is 0.
    EXPECT_EQ(Pool("Tiles").currentCount(), 0);

    // The group throws on a duplicate name, where the manager only logs a warning.
    EXPECT_THROW(GameObjectPoolMgr::S()->group()->AddPool(GameObjectPoolMgr::S()->group()->GetPool("Tiles")),
                 std::invalid_argument);
    GameObjectPoolMgr::S()->RemovePool("Tiles", false);
    EXPECT_FALSE(GameObjectPoolMgr::S()->HasPool("Tiles"));
    EXPECT_TRUE(renamed->IsAlive()); // handed-out instances are never touched
}

} // namespace
