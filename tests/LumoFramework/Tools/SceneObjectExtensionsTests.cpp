/*
 * Exercises helpers that act on engine objects: delayed callbacks, walks over an object tree,
 * searches by name or path, adding a component on demand, and turning about the vertical axis. The
 * fixture resets the engine world around each test, and time moves only when a test steps a frame.
 * Delayed callbacks belong to an owner component and are observed through counters captured by
 * reference, so a callback has to run or die before its test returns.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Tools/SceneObjectExtensions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lumo::SceneObjectExtensions;

namespace
{

// An empty component. It serves as the owner of delayed calls and as the type that component
// searches look for.
class Owner : public Engine::MonoBehaviour
{
};

class SceneObjectExtensionsTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override { Engine::World::Reset(); }
    // One frame lasts 0.1 seconds before time scaling, so the delays in the tests can be counted
    // in frames.
    static void Frame() { Engine::Player::Step(0.1f); }

    static Owner* MakeOwner() { return Engine::GameObject::Create("owner")->AddComponent<Owner>(); }
};

TEST_F(SceneObjectExtensionsTest, ZeroDelayRunsInTheNextFrameNeverTheCallingOne)
{
    int calls = 0;
    SceneObjectExtensions::CallWithDelay(MakeOwner(), 0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // A further frame must not repeat the call, as it is a one-time delay.
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneObjectExtensionsTest, DelayFollowsGameTime)
{
    int calls = 0;
    Engine::Time::SetTimeScale(0.0f);
    SceneObjectExtensions::CallWithDelay(MakeOwner(), 0.5f, [&] { ++calls; });
    // Twenty frames are 2 seconds unscaled, four times the delay, but with a time scale of 0 none
    // of it counts.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(calls, 0);

    Engine::Time::SetTimeScale(1.0f);
    // Four frames at normal scale add up to 0.4 of the 0.5 seconds. The fifth lands on the limit,
    // where float rounding could go either way, so the count is checked only after the sixth.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(calls, 0);
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneObjectExtensionsTest, DelayedCallDiesWithItsOwner)
{
    int calls = 0;
    Owner* owner = MakeOwner();
    SceneObjectExtensions::CallWithDelay(owner, 0.2f, [&] { ++calls; });
    // An empty callback whose owner stays alive: it comes due during the frames below and must do
    // no harm.
    SceneObjectExtensions::CallWithDelay(MakeOwner(), 0.2f, nullptr);
    Engine::Object::Destroy(owner->gameObject());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneObjectExtensionsTest, IterationIsBreadthFirstAndSetsEveryLayer)
{
    Engine::GameObject* root = Engine::GameObject::Create("p");
    Engine::GameObject* a = Engine::GameObject::Create("a", root->transform());
    Engine::GameObject* b = Engine::GameObject::Create("b", root->transform());
    Engine::GameObject::Create("a1", a->transform());
    Engine::GameObject::Create("b1", b->transform());
    std::vector<std::string> order;
    SceneObjectExtensions::IterateGameObject(root, [&](Engine::GameObject* go) { order.push_back(go->name()); });
    // Both children come before any grandchild. A depth-first walk would give p, a, a1, b, b1
    // instead.
    EXPECT_EQ(order, (std::vector<std::string>{"p", "a", "b", "a1", "b1"}));

    SceneObjectExtensions::IterateGameObject(root, nullptr);
    SceneObjectExtensions::SetAllLayer(root, 5);
    SceneObjectExtensions::IterateGameObject(root, [](Engine::GameObject* go) { EXPECT_EQ(go->layer(), 5); });
}

TEST_F(SceneObjectExtensionsTest, FindSearchesThePathThenEachChildDepthFirst)
{
    Engine::GameObject* root = Engine::GameObject::Create("root");
    Engine::GameObject* a = Engine::GameObject::Create("a", root->transform());
    Engine::GameObject* b = Engine::GameObject::Create("b", root->transform());
    // The branch under a holds its x three levels down, while b holds one only two levels down.
    // Since a was created first, a depth-first search must return the deeper one.
    Engine::GameObject* deep =
        Engine::GameObject::Create("x", Engine::GameObject::Create("a2", a->transform())->transform());
    Engine::GameObject::Create("x", b->transform());
    EXPECT_EQ(SceneObjectExtensions::FindFunc(root->transform(), "x"), deep->transform());
    EXPECT_EQ(SceneObjectExtensions::FindFunc(root->transform(), "a/a2/x"), deep->transform());
    EXPECT_EQ(SceneObjectExtensions::FindFunc(root->transform(), "nothing"), nullptr);
    // Both objects named x exist, but neither has an Owner yet, so a name match alone is not
    // enough.
    EXPECT_EQ(SceneObjectExtensions::FindWithSubString<Owner>(root->transform(), "x"), nullptr);

    Owner* added = SceneObjectExtensions::AddMissingComponent<Owner>(deep);
    // The second call returns the component that is already there instead of adding another.
    EXPECT_EQ(SceneObjectExtensions::AddMissingComponent<Owner>(deep), added);
    EXPECT_EQ(SceneObjectExtensions::FindWithSubString<Owner>(root->transform(), "x"), added);
}

TEST_F(SceneObjectExtensionsTest, LookAtXZTurnsAboutTheVerticalAxisOnly)
{
    Engine::Transform* t = Engine::GameObject::Create("t")->transform();
    // The target is 10 along x and 50 up. With the height ignored only a 90 degree turn remains;
    // otherwise the object would also pitch by about 79 degrees.
    SceneObjectExtensions::LookAtXZ(t, {10.0f, 50.0f, 0.0f});
    const Engine::Vector3 angles = t->eulerAngles();
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 90.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

} // namespace
