/*
 * Checks when the two singleton templates create, adopt, rebuild or refuse an instance. Small
 * classes derive from them, and two of these raise a shared counter in their init hook, so a test
 * can tell a new initialisation from a repeated lookup. The fixture sets that counter to zero
 * before each test. For component singletons the tests also look at the object, its parent and its
 * scene, and at what S() returns once the application has quit.
 */
#include "Engine/Core/SceneManager.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TMonoSingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

namespace
{

int g_Inits = 0;

class PlainThing : public Lumo::TSingleton<PlainThing>
{
public:
    void OnSingletonInit() override
    {
        ++g_Inits;
        // Calling S() from inside the hook must give this same object, which works only if the
        // instance is stored before the hook runs.
        seenInHook = S();
    }
    PlainThing* seenInHook = nullptr;
};

class PathedMgr : public Lumo::TMonoSingleton<PathedMgr>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/PathedMgr"};
    void OnSingletonInit() override { ++g_Inits; }
};

class SharedA : public Lumo::TMonoSingleton<SharedA>
{
public:
    // SharedA and SharedB carry the same path on purpose, so both components should land on one
    // object.
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/Shared"};
};

class SharedB : public Lumo::TMonoSingleton<SharedB>
{
public:
    static constexpr Lumo::TMonoSingletonName singletonName{"[Tools]/Shared"};
};

class UnnamedMgr : public Lumo::TMonoSingleton<UnnamedMgr>
{
};

class SingletonTest : public FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_Inits = 0;
    }

    // The quit is only posted, so a frame has to run before the tests look at the flag.
    static void Quit()
    {
        Engine::Player::PostQuit();
        Frame();
    }
};

TEST_F(SingletonTest, PlainSingletonIsCreatedOncePublishedBeforeItsHookAndResettable)
{
    PlainThing* first = PlainThing::S();
    EXPECT_EQ(PlainThing::S(), first);
    EXPECT_EQ(first->seenInHook, first);
    EXPECT_EQ(g_Inits, 1);

    PlainThing* replaced = PlainThing::ResetInstance();
    EXPECT_EQ(g_Inits, 2);
    EXPECT_EQ(PlainThing::S(), replaced);
    EXPECT_EQ(replaced->seenInHook, replaced);

    // A world reset drops the plain singleton too: the next S() runs the hook a third time.
    Engine::World::Reset();
    PlainThing::S();
    EXPECT_EQ(g_Inits, 3);
}

TEST_F(SingletonTest, ComponentSingletonAdoptsTheInstanceAlreadyInTheScene)
{
    Engine::GameObject* go = Engine::GameObject::Create("Placed");
    PathedMgr* placed = go->AddComponent<PathedMgr>();
    int objects = Engine::GameObject::liveGameObjectCount();
    // Adding the component by hand does not run the hook. The first S() finds the placed component
    // and runs it, and the second S() leaves the count at 1.
    EXPECT_EQ(g_Inits, 0);

    EXPECT_EQ(PathedMgr::S(), placed);
    EXPECT_EQ(PathedMgr::S(), placed);
    EXPECT_EQ(g_Inits, 1);
    EXPECT_EQ(Engine::GameObject::liveGameObjectCount(), objects);
}

TEST_F(SingletonTest, ComponentSingletonIsBuiltOnItsPathAndRebuiltAfterDestruction)
{
    PathedMgr* first = PathedMgr::S();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "PathedMgr");
    Engine::Transform* root = first->transform()->parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->gameObject()->name(), "[Tools]");
    EXPECT_EQ(root->gameObject()->scene(), &Engine::SceneManager::dontDestroyOnLoadScene());
    EXPECT_EQ(g_Inits, 1);

    Engine::Object::DestroyImmediate(first->gameObject());
    PathedMgr* second = PathedMgr::S();
    ASSERT_NE(second, nullptr);
    // The new instance is checked for being alive instead of being compared with first, since a
    // freed address may be used again. The root object outlives its child and is reused as parent.
    EXPECT_TRUE(Engine::Ref<PathedMgr>(second));
    EXPECT_EQ(g_Inits, 2);
    EXPECT_EQ(second->transform()->parent(), root);
}

TEST_F(SingletonTest, ClassesWithOnePathShareOneObject)
{
    SharedA* a = SharedA::S();
    SharedB* b = SharedB::S();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->gameObject(), b->gameObject());
    EXPECT_EQ(a->gameObject()->name(), "Shared");
}

TEST_F(SingletonTest, ClassWithoutPathGetsItsOwnPersistentObject)
{
    UnnamedMgr* mgr = UnnamedMgr::S();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->gameObject()->name(), "Singleton of UnnamedMgr");
    EXPECT_EQ(mgr->transform()->parent(), nullptr);
    EXPECT_EQ(mgr->gameObject()->scene(), &Engine::SceneManager::dontDestroyOnLoadScene());
}

TEST_F(SingletonTest, AfterQuittingOnlyALiveInstanceIsReturned)
{
    PathedMgr* live = PathedMgr::S();
    EXPECT_FALSE(Lumo::MonoSingleton::isApplicationQuit());
    Quit();
    EXPECT_TRUE(Lumo::MonoSingleton::isApplicationQuit());

    EXPECT_EQ(PathedMgr::S(), live);
    int objects = Engine::GameObject::liveGameObjectCount();
    // No instance of this class exists yet, and after quitting S() returns null instead of
    // building one.
    EXPECT_EQ(UnnamedMgr::S(), nullptr);

    Engine::Object::DestroyImmediate(live->gameObject());
    // Once the live instance is destroyed it is not rebuilt either, so the hook count stays at 1.
    EXPECT_EQ(PathedMgr::S(), nullptr);
    EXPECT_EQ(g_Inits, 1);
    EXPECT_LE(Engine::GameObject::liveGameObjectCount(), objects);
}

TEST_F(SingletonTest, WorldResetClearsTheQuittingFlag)
{
    PathedMgr::S();
    Quit();
    ASSERT_TRUE(Lumo::MonoSingleton::isApplicationQuit());
    Engine::World::Reset();
    EXPECT_FALSE(Lumo::MonoSingleton::isApplicationQuit());
    EXPECT_NE(PathedMgr::S(), nullptr);
}

} // namespace
