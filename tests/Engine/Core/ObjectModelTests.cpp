/*
 * Checks how objects, components and references to them behave: which hooks a type has, when a Ref
 * dies, what the searches find, and how a throwing Update is contained. Small behaviour types
 * count their own updates, so a test can tell from a number whether a hook ran. Destruction takes
 * effect either when the player steps a frame or at once through DestroyImmediate.
 */
#include "CoreFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Ref.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

struct Plain : MonoBehaviour
{
};

struct Ticker : MonoBehaviour
{
    int updates = 0;
    void Update() override { ++updates; }
};

struct PrivateTicker : MonoBehaviour
{
    int lates = 0;

private:
    // Private on purpose: an override must be detected even where outside code cannot name it.
    void LateUpdate() override { ++lates; }
};

// Overrides nothing itself, so its Update hook must be found through the base.
struct DerivedTicker : Ticker
{
};

} // namespace

using ObjectModel = CoreTest;

TEST_F(ObjectModel, HookDetectionIsCompileTime)
{
    static_assert(HooksOf<Plain>() == 0);
    static_assert(HooksOf<Ticker>() == Hooks::Update);
    static_assert(HooksOf<PrivateTicker>() == Hooks::LateUpdate);
    static_assert(HooksOf<DerivedTicker>() == Hooks::Update);
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Plain>();
    go->AddComponent<Ticker>();
    // Plain has no Update, so only Ticker takes a place in the update list.
    EXPECT_EQ(MonoBehaviour::updateListCount(), 1);
}

TEST_F(ObjectModel, RefDiesWithObjectAndThrows)
{
    GameObject* go = GameObject::Create("a");
    Ref<Ticker> ticker = go->AddComponent<Ticker>();
    // A Ref converts to a Ref of the base type and still compares equal. The way back needs
    // RefCast, which gives an empty Ref when the type does not match.
    Ref<Component> asComponent = ticker;
    Ref<GameObject> goRef = go;
    EXPECT_TRUE(ticker);
    EXPECT_EQ(ticker, asComponent);
    EXPECT_EQ(RefCast<Ticker>(asComponent), ticker);
    EXPECT_FALSE(RefCast<Plain>(asComponent));

    Object::Destroy(go);
    EXPECT_TRUE(goRef) << "destruction is deferred to the end of the frame";
    Player::Step(0.016f);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(ticker);
    EXPECT_TRUE(ticker == nullptr);
    EXPECT_EQ(ticker.Get(), nullptr);
    EXPECT_THROW((void)ticker->updates, MissingReferenceException);
    EXPECT_THROW((void)*goRef, MissingReferenceException);
    // A Ref that was never set throws the same exception as one whose object has died.
    EXPECT_THROW((void)Ref<Ticker>()->updates, MissingReferenceException);
}

TEST_F(ObjectModel, HierarchyFindAndComponentSearch)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", a->transform());
    b->AddComponent<Ticker>();
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(GameObject::Find("A"), nullptr) << "the first segment names a root";
    EXPECT_NE(root->GetComponentInChildren<Ticker>(), nullptr);
    // The search starts at the object itself, so B's own transform is found before those of its
    // parents.
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
    EXPECT_EQ(Object::FindObjectOfType<Ticker>(), b->GetComponent<Ticker>());

    // Deactivating A also hides B below it from the searches, unless inactive objects are asked
    // for.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Root/A/B"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Ticker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Ticker>(true), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Ticker>(), nullptr);
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform()) << "Transform::Find sees inactive children";
}

TEST_F(ObjectModel, ExceptionInUpdateIsLoggedAndFrameGoesOn)
{
    struct Thrower : MonoBehaviour
    {
        Ref<Ticker> dead;
        void Update() override { dead->updates++; }
    };
    GameObject* go = GameObject::Create("a");
    Ref<Ticker> victim = GameObject::Create("v")->AddComponent<Ticker>();
    // Destroyed at once, so the Ref is already dead when Thrower follows it in Update and throws.
    Object::DestroyImmediate(victim->gameObject());
    go->AddComponent<Thrower>()->dead = victim;
    // Added after Thrower, so its one update shows that the exception ended only Thrower's own
    // call.
    Ticker* after = go->AddComponent<Ticker>();
    Debug::Capture capture;
    Player::Step(0.016f);
    EXPECT_EQ(capture.Count(LogType::Exception), 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "has been destroyed"));
    EXPECT_EQ(after->updates, 1);
}
