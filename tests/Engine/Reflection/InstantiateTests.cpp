/*
 * Clones GameObjects with Object::Instantiate and checks what the copy holds, where it lands and
 * which behaviours wake. The source is first the Board template loaded from the fixture package,
 * then trees built live in the test. References are the main subject: one that points inside the
 * copied tree must lead to the matching object in the copy, while one that points outside stays as
 * it was. Wake-ups are read from the static Lifecycle counters, which the fixture zeroes before a
 * test and which tests clear again once their own setup has woken things.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Resources/Resources.h"
#include "ReflectionTestComponents.h"

#include <stdexcept>

namespace ReflectionTests
{
namespace
{

TEST_F(ReflectionTest, InstantiateTemplateRemapsInnerReferencesAndWakesAfterFieldsAreSet)
{
    GameObject* prefab = Resources::Load<GameObject>("Reflection/Board");
    ASSERT_NE(prefab, nullptr);
    // Kept as the yardstick: plain values of the copy are compared with it, and it is looked at
    // again at the end to see that cloning left the template alone.
    Tile* prefabTile = prefab->transform()->Find("Tile")->GetComponent<Tile>();

    // Starts after the load, so the emptiness check below covers the cloning alone.
    Debug::Capture log;
    GameObject* copy = Object::Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(copy->name(), "Board(Clone)");
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->scene(), &SceneManager::GetActiveScene());
    // The template object itself is not active in the hierarchy; its copy has to be.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->layer(), 5);
    auto* rect = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->pivot(), Vector2(0, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(-40, -80));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -20));

    Transform* tileNode = copy->transform()->Find("Tile");
    GameObject* icon = copy->transform()->Find("Tile/Icon")->gameObject();
    Tile* tile = tileNode->GetComponent<Tile>();
    Glow* glow = copy->transform()->Find("Other")->GetComponent<Glow>();
    // Were this the template's own Tile, the comparisons with prefabTile below would compare an
    // object with itself and prove nothing.
    ASSERT_NE(tile, prefabTile);
    EXPECT_EQ(tileNode->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(tileNode->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(icon->activeSelf());

    EXPECT_EQ(tile->id, 7);
    // Too large for 32 bits (the unsigned limit is 4294967295), so a copy that narrowed the value
    // would show here.
    EXPECT_EQ(tile->points, 5000000000);
    EXPECT_EQ(tile->label, "east wind");
    EXPECT_EQ(tile->suit, Suit::Circle);
    EXPECT_EQ(tile->tint, prefabTile->tint);
    EXPECT_EQ(tile->tags, prefabTile->tags);
    EXPECT_EQ(tile->icon, icon);
    EXPECT_EQ(tile->shadow, copy->transform()->Find("Tile/Shadow"));
    // The owner sits on the root, above the Tile, so remapping has to work up the tree as well as
    // down.
    EXPECT_EQ(tile->owner, copy->GetComponent<Counter>());
    ASSERT_EQ(tile->slots.size(), 2u);
    EXPECT_EQ(tile->slots[0].target, icon);
    EXPECT_EQ(tile->slots[1].row, 3);
    ASSERT_EQ(tile->neighbours.size(), 2u);
    // A Glow held through a Ref to its base class Tile, on another branch of the tree. The empty
    // second entry must keep its place in the list.
    EXPECT_EQ(tile->neighbours[0], glow);
    EXPECT_FALSE(tile->neighbours[1]);
    EXPECT_EQ(tile->note, prefabTile->note); // assets are shared, not copied
    EXPECT_EQ(glow->strength, 0.5f);
    EXPECT_FALSE(glow->enabled());

    // Counter, Tile and the disabled Glow wake; only the enabled two get OnEnable. Fields were set before Awake.
    EXPECT_EQ(Lifecycle::awakes, 3);
    // Glow inherits Awake and OnEnable from Tile, so it counts through the same code; being
    // disabled, it adds to awakes only.
    EXPECT_EQ(Lifecycle::enables, 2);
    // These start as -1 and false, so 7 and true can only come from an Awake that ran after the
    // fields and references were filled in.
    EXPECT_EQ(tile->idAtAwake, 7);
    EXPECT_TRUE(tile->iconAtAwake);

    // Remapping must write to the copy alone; the template still points at its own Icon.
    EXPECT_EQ(prefabTile->icon, prefab->transform()->Find("Tile/Icon")->gameObject());
    GameObject* second = Object::Instantiate(prefab);
    // A second clone gets its own Icon, so no mapping carries over from the first one.
    EXPECT_NE(second->transform()->Find("Tile")->GetComponent<Tile>()->icon, icon);
}

TEST_F(ReflectionTest, InstantiateLiveTreeKeepsReferencesOutsideIt)
{
    GameObject* outside = GameObject::Create("Outside");
    Counter* outsideCounter = outside->AddComponent<Counter>();
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    Tile* tile = child->AddComponent<Tile>();
    tile->id = 4;
    // From here the Tile points at its parent, an outside component, itself, an outside object,
    // its own object and, after the destroy below, a dead one.
    tile->icon = root;
    tile->owner = outsideCounter;
    tile->neighbours = {tile, nullptr};
    tile->slots = {Slot{1, 2, outside}, Slot{3, 4, child}};
    GameObject* gone = GameObject::Create("Gone");
    tile->shadow = gone->transform();
    Object::DestroyImmediate(gone);
    // Forgets what the setup above counted, so the 1 checked below is the copied Tile's Awake.
    Lifecycle::Clear();

    GameObject* copyRoot = Object::Instantiate(root);
    EXPECT_EQ(copyRoot->name(), "Root(Clone)");
    Tile* copy = copyRoot->transform()->Find("Child")->GetComponent<Tile>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, tile);
    EXPECT_EQ(copy->id, 4);
    EXPECT_EQ(copy->icon, copyRoot);
    // The Counter lies outside the copied tree, so the copy shares it with the original.
    EXPECT_EQ(copy->owner, outsideCounter);
    EXPECT_EQ(copy->neighbours[0], copy);
    EXPECT_EQ(copy->slots[0].target, outside);
    EXPECT_EQ(copy->slots[1].target, copy->gameObject());
    // The target was destroyed before the copy was made, so the reference comes through as empty.
    EXPECT_FALSE(copy->shadow);
    EXPECT_EQ(Lifecycle::awakes, 1);
    EXPECT_EQ(tile->icon, root);

    // A component copies its own object (and below); the root is then outside the copy.
    Tile* alone = Object::Instantiate(tile);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->gameObject()->name(), "Child(Clone)");
    EXPECT_EQ(alone->transform()->parent(), nullptr);
    // The same field led to copyRoot above. Here the copy starts at Child, so root is not part of
    // it and the reference stays on the original.
    EXPECT_EQ(alone->icon, root);
    EXPECT_EQ(alone->neighbours[0], alone);
}

TEST_F(ReflectionTest, InstantiatePlacesTheCopyAsAskedAndWakesItOnlyWhenActive)
{
    GameObject* holder = GameObject::Create("Holder");
    // Holder at x = 5 and a local x of 1 put the original at world position (6, 2, 3).
    holder->transform()->SetLocalPosition({5, 0, 0});
    GameObject* original = GameObject::Create("Original", holder->transform());
    original->transform()->SetLocalPosition({1, 2, 3});
    original->AddComponent<Counter>();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});

    struct Case
    {
        Transform* parent;
        bool worldPositionStays;
        Vector3 position;
        Vector3 localPosition;
    };
    // With no parent the copy keeps the original's world place, 6. Under Parent at x = 10, false
    // keeps the local position, giving world x 10 + 1 = 11, and true keeps the world position,
    // giving local x 6 - 10 = -4.
    const Case cases[] = {
        {nullptr, false, {6, 2, 3}, {6, 2, 3}},
        {parent->transform(), false, {11, 2, 3}, {1, 2, 3}},
        {parent->transform(), true, {6, 2, 3}, {-4, 2, 3}},
    };
    for (const Case& c : cases)
    {
        GameObject* copy = Object::Instantiate(original, c.parent, c.worldPositionStays);
        EXPECT_EQ(copy->transform()->parent(), c.parent);
        EXPECT_TRUE(Vector3::Approximately(copy->transform()->position(), c.position));
        EXPECT_TRUE(Vector3::Approximately(copy->transform()->localPosition(), c.localPosition));
    }

    Lifecycle::Clear();
    parent->SetActive(false);
    // The copy is active itself but has an inactive parent, so its Awake is put off until the
    // parent is switched on.
    GameObject* sleeping = Object::Instantiate(original, parent->transform());
    EXPECT_TRUE(sleeping->activeSelf());
    EXPECT_EQ(Lifecycle::awakes, 0);
    parent->SetActive(true);
    // Two earlier copies also hang under Parent, but they woke when they were made; Awake does not
    // run for them again.
    EXPECT_EQ(Lifecycle::awakes, 1);

    original->SetActive(false);
    GameObject* inactive = Object::Instantiate(original);
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_EQ(Lifecycle::awakes, 1);
}

TEST_F(ReflectionTest, InstantiateSkipsUnregisteredComponentsAndRefusesNull)
{
    GameObject* original = GameObject::Create("Mixed");
    original->AddComponent<Stray>()->value = 5;
    original->AddComponent<Counter>()->count = 9;

    Debug::Capture log;
    GameObject* copy = Object::Instantiate(original);
    // The log names both the type and the object, and the components that are registered are still
    // copied.
    EXPECT_TRUE(log.Contains(LogType::Error, "ReflectionTests::Stray on 'Mixed' is not registered"));
    EXPECT_EQ(copy->GetComponent<Stray>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Counter>()->count, 9);

    // The cast gives the null a type, which a bare nullptr would not offer to a call that takes
    // both objects and components.
    EXPECT_THROW(Object::Instantiate(static_cast<GameObject*>(nullptr)), std::invalid_argument);
    Ref<GameObject> dead = GameObject::Create("Dead");
    Object::DestroyImmediate(dead);
    // A Ref whose object has been destroyed is refused just like a plain null.
    EXPECT_THROW(Object::Instantiate(dead), std::invalid_argument);
}

} // namespace
} // namespace ReflectionTests
