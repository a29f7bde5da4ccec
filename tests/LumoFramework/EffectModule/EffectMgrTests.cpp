// The effect manager: world and UI effects from pools or copied templates, recycled after their lifetime, and
// the UI pool strategy's layers.
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/EffectModule/EffectMgr.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPool.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"
#include "LumoFramework/Scripts/Framework/UIModule/EngineUI.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

using Lumo::EffectMgr;
using Lumo::EngineUI;

namespace UIPanelTests
{
namespace
{

// Counts Reset calls over all instances, so a test can see recycling without holding the
// component. It outlives a test and is zeroed in SetUp.
int g_Resets = 0;

class TestEffect : public Lumo::EffectBase
{
    ENGINE_COMPONENT_DERIVED(TestEffect, Lumo::EffectBase)

public:
    void Reset() override { ++g_Resets; }
};

// Serves as template path, pool name and the name of the shown object alike.
constexpr const char* kSparkle = "Resources/UI/Test/Sparkle";

class EffectMgrTest : public UIPanelTest
{
protected:
    void SetUp() override
    {
        UIPanelTest::SetUp();
        // Registered before any effect is created, because the objects made from the template
        // carry this component.
        Engine::TypeRegistry::Register<TestEffect>();
        g_Resets = 0;
        // Registered before the manager's own registration, which then changes nothing.
        Lumo::UIDataTable::AddPanelData(static_cast<int>(EngineUI::UIParticlePanel),
                                        "Resources/UI/Test/UIParticlePanel", typeid(void), true, 1);
    }

    static EffectMgr& Effects() { return *EffectMgr::S(); }
    // Dereferences the lookup without a check, so call it only after AddEffectPool has been given
    // this name.
    static Lumo::GameObjectPool& Pool() { return *Lumo::GameObjectPoolMgr::S()->group()->GetPool(kSparkle); }
    // Entries in the active list may be empty, so only the references that still point to an
    // effect are counted.
    static int Actives()
    {
        int count = 0;
        for (const Engine::Ref<Lumo::EffectBase>& e : Effects().activeEffects())
            count += e ? 1 : 0;
        return count;
    }
};

TEST_F(EffectMgrTest, AWorldEffectComesFromItsPoolAndGoesBackAfterItsLifetime)
{
    Effects().AddEffectPool(kSparkle, 4, 2);
    // The last argument of AddEffectPool is the number of objects made in advance; showing an
    // effect takes one out and leaves 1.
    ASSERT_EQ(Pool().currentCount(), 2);

    int calls = 0;
    Engine::GameObject* effect = Effects().ShowEffect(kSparkle, {3, 4, 0}, 7, 0.5f, [&calls] { ++calls; });
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->name(), kSparkle);
    EXPECT_EQ(effect->transform()->parent(), Effects().transform());
    EXPECT_FLOAT_EQ(effect->transform()->position().x, 3.0f);
    EXPECT_EQ(Pool().currentCount(), 1);
    EXPECT_EQ(Actives(), 1);
    EXPECT_TRUE(effect->GetComponent<TestEffect>()->acitve);

    // Twenty frames are still within the 0.5 s lifetime. The fifteen that follow pass it, and then
    // the callback runs once, the object returns to the pool and its component is reset.
    Frame(20);
    EXPECT_EQ(calls, 0);
    Frame(15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Pool().currentCount(), 2);
    EXPECT_EQ(Actives(), 0);
    EXPECT_EQ(g_Resets, 1);
    EXPECT_FALSE(effect->GetComponent<TestEffect>()->acitve);
}

TEST_F(EffectMgrTest, AnEffectWithoutLifetimeStaysUntilRecycled)
{
    int calls = 0;
    // A lifetime of 0 means no expiry: even after 120 frames the effect is alive and the callback
    // has not run.
    Engine::GameObject* effect = Effects().ShowEffect(kSparkle, {}, 0, 0.0f, [&calls] { ++calls; });
    ASSERT_NE(effect, nullptr);
    const Engine::Ref<Engine::GameObject> ref(effect);
    Frame(120);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ref);

    // Copied, not pooled: recycling destroys it.
    EXPECT_FALSE(Effects().RecycleEffect(effect));
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(Effects().RecycleEffect(nullptr));
}

TEST_F(EffectMgrTest, UIEffectsWaitForTheParticlePanelAndTakeItsSortingOrder)
{
    // With nothing made in advance, the pool has to create both objects when they are asked for.
    Effects().AddEffectPool(kSparkle, 4, 0);
    Engine::GameObject* first = Effects().ShowUIEffect(kSparkle, {}, 0.0f, 5, nullptr);
    Engine::GameObject* second = Effects().ShowUIEffect(kSparkle, {}, 0.0f, 6, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The effects exist already although the panel does not: they are returned to the caller at
    // once and attached later, when the panel has opened.
    EXPECT_EQ(Effects().panel(), nullptr);
    Settle();

    Lumo::UIParticlePanel* panel = Effects().panel();
    ASSERT_NE(panel, nullptr);
    // The offsets 5 and 6 are added to the panel's sorting order of 1000, giving 1005 and 1006.
    for (auto [effect, order] : {std::pair{first, 1005}, std::pair{second, 1006}})
    {
        EXPECT_EQ(effect->transform()->parent(), panel->transform());
        EXPECT_EQ(effect->layer(), 5);
        EXPECT_EQ(effect->GetComponentInChildren<Engine::ParticleSystemRenderer>()->sortingOrder, order);
    }
    EXPECT_EQ(Actives(), 2);

    // The panel is known now: the next effect is placed at once.
    Engine::GameObject* third = Effects().ShowUIEffectInPanel(kSparkle, {}, 0.0f, nullptr, 99, nullptr);
    EXPECT_EQ(third->transform()->parent(), panel->transform());
    // With no parent given, the order argument 99 is ignored and the renderer gets the panel's own
    // 1000.
    EXPECT_EQ(third->GetComponentInChildren<Engine::ParticleSystemRenderer>()->sortingOrder, 1000);
}

TEST_F(EffectMgrTest, AnEffectUnderAGivenParentGetsTheGivenOrder)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Parent", nullptr, true);
    Engine::GameObject* effect = Effects().ShowUIEffectInPanel(kSparkle, {}, 0.0f, parent->transform(), 42, nullptr);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), parent->transform());
    // Under a caller's parent the value is used as it is, without the panel's 1000 added. The
    // particle panel plays no part here.
    EXPECT_EQ(effect->GetComponentInChildren<Engine::ParticleSystemRenderer>()->sortingOrder, 42);
    EXPECT_EQ(Actives(), 1);
}

TEST_F(EffectMgrTest, AnUnknownEffectShowsNothing)
{
    Engine::Debug::Capture capture;
    // Both ways of showing an effect return null for an unknown template and log it, so callers
    // must check the result before using it.
    EXPECT_EQ(Effects().ShowEffect("Resources/UI/Test/NoSuchEffect", {}, 0, 1.0f, nullptr), nullptr);
    EXPECT_EQ(Effects().ShowUIEffectInPanel("Resources/UI/Test/NoSuchEffect", {}, 0, nullptr, 0, nullptr), nullptr);
    EXPECT_TRUE(
        capture.Contains(Engine::LogType::Error, "[EffectMgr] no effect template: Resources/UI/Test/NoSuchEffect"));
}

TEST_F(EffectMgrTest, TheUIPoolStrategyMovesObjectsBetweenTheUILayers)
{
    Engine::GameObject* prefab = Engine::GameObject::Create("Item", nullptr, true);
    Engine::GameObject::Create("Child", prefab->transform(), true);
    // One item is made in advance and starts out hidden in the pool, whose container is on layer
    // 10.
    auto pool = Lumo::GameObjectPoolMgr::S()->CreatePool("UIItems", prefab, 4, 1, Lumo::UIPoolStrategy::S());
    EXPECT_EQ(pool->container()->gameObject()->layer(), 10);

    Engine::GameObject* item = pool->Allocate();
    ASSERT_NE(item, nullptr);
    // Allocating moves the item to layer 5 and recycling moves it back to 10. Children must
    // follow, because a layer belongs to a single object and is not inherited from its parent.
    EXPECT_EQ(item->layer(), 5);
    EXPECT_EQ(item->transform()->GetChild(0)->gameObject()->layer(), 5);
    pool->Recycle(item);
    EXPECT_EQ(item->layer(), 10);
    EXPECT_EQ(item->transform()->GetChild(0)->gameObject()->layer(), 10);
}

} // namespace
} // namespace UIPanelTests
