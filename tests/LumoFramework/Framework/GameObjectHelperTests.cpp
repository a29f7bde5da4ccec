/*
 * Looks up game objects by a path with slashes, with and without building what is missing, and
 * checks what re-parenting does to a child's local values. The lookups run either from the whole
 * scene or below a given root. Live object counts taken before and after show whether a call has
 * created anything.
 */
#include "Engine/Core/SceneManager.h"
#include "FrameworkTest.h"
#include "LumoFramework/Scripts/Tools/GameObjectHelper.h"

using Lumo::GameObjectHelper;

namespace
{

class GameObjectHelperTest : public FrameworkTest
{
};

TEST_F(GameObjectHelperTest, BuildsMissingPathOnceAndKeepsTheRootAcrossLoads)
{
    Engine::GameObject* timer = GameObjectHelper::FindGameObject(nullptr, "[Tools]/Timer", true, true);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->name(), "Timer");
    Engine::Transform* parent = timer->transform()->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject()->name(), "[Tools]");
    EXPECT_EQ(parent->parent(), nullptr);
    // The top object of a built path is placed in the scene that survives loads, and "Timer" hangs
    // below it.
    EXPECT_EQ(parent->gameObject()->scene(), &Engine::SceneManager::dontDestroyOnLoadScene());

    // Counted after the first build, so the second lookup has to return the same object and create
    // nothing.
    int objects = Engine::GameObject::liveGameObjectCount();
    EXPECT_EQ(GameObjectHelper::FindGameObject(nullptr, "[Tools]/Timer", true, true), timer);
    EXPECT_EQ(Engine::GameObject::liveGameObjectCount(), objects);
}

TEST_F(GameObjectHelperTest, WithoutBuildMissingSegmentGivesNullAndBuildsNothing)
{
    Engine::GameObject* root = Engine::GameObject::Create("A");
    // "C" sits directly under "A". The search must stop at the missing "B" and not pick up this
    // object.
    Engine::GameObject::Create("C", root->transform());
    int objects = Engine::GameObject::liveGameObjectCount();

    EXPECT_EQ(GameObjectHelper::FindGameObject(nullptr, "A/B/C", false, false), nullptr);
    // An empty path gives null even with building switched on, and no object is made for it.
    EXPECT_EQ(GameObjectHelper::FindGameObject(nullptr, "", true, true), nullptr);
    EXPECT_EQ(Engine::GameObject::liveGameObjectCount(), objects);
}

TEST_F(GameObjectHelperTest, FirstSegmentIsFoundAnywhereButOnlyWhenActive)
{
    Engine::GameObject* outer = Engine::GameObject::Create("Outer");
    Engine::GameObject* nested = Engine::GameObject::Create("Target", outer->transform());
    Engine::GameObject* leaf = Engine::GameObject::Create("Leaf", nested->transform());
    // "Target" is not a root object, yet it is found as the first segment and the rest of the path
    // is followed from there.
    EXPECT_EQ(GameObjectHelper::FindGameObject(nullptr, "Target/Leaf", false, false), leaf);

    // Only "Target" itself is switched off; as the first segment it can no longer be found, so the
    // leaf below it is out of reach too.
    nested->SetActive(false);
    EXPECT_EQ(GameObjectHelper::FindGameObject(nullptr, "Target/Leaf", false, false), nullptr);
}

TEST_F(GameObjectHelperTest, RootAndStartIndexLimitTheSearch)
{
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* built = GameObjectHelper::FindGameObject(root, "x/y", true, true);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->transform()->parent()->parent(), root->transform());
    // A segment built under a given root stays in the root's scene.
    EXPECT_EQ(root->scene(), &Engine::SceneManager::GetActiveScene());

    // Start index 1 skips "ignored", so the search begins with "x" under the root and ends at the
    // object built before.
    EXPECT_EQ(GameObjectHelper::FindGameObject(root, {"ignored", "x", "y"}, 1, false, false), built);
}

TEST_F(GameObjectHelperTest, SetParentKeepsRotationAndResetsPositionAndScale)
{
    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({5, 6, 0});
    Engine::GameObject* child = Engine::GameObject::Create("Child");
    // Position, scale and rotation all start away from their defaults, so the checks below can
    // tell which were reset and which were kept.
    child->transform()->SetLocalPosition({1, 2, 3});
    child->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalRotation(Engine::Quaternion::Euler(0, 0, 30));

    GameObjectHelper::SetParent(child, parent);

    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_EQ(GameObjectHelper::LocalPostion(child), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(GameObjectHelper::LocalScale(child), Engine::Vector3(1, 1, 1));
    // The angle is stored as a quaternion and converted back, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(GameObjectHelper::LocalEulerAngles(child).z, 30.0f, 1e-3f);
}

} // namespace
