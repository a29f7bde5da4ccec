/*
 * Supplies the components, the enum and the struct that the reflection tests load and clone,
 * together with the fixture that gives a test a fresh world. The macros list the fields reflection
 * may see, RegisterTestComponents enters the types in TypeRegistry, and SetUp does this before a
 * test body runs. Awake and OnEnable add to the shared Lifecycle counters, which therefore have to
 * be cleared between tests.
 */
#pragma once
// Components with one field of every kind, and a fixture with a fresh world and the fixture package.
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Resources/TextAsset.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ReflectionTests
{

using namespace Engine;

enum class Suit
{
    Bamboo,
    Circle,
    Character,
};
ENGINE_ENUM(Suit, Bamboo, Circle, Character)

struct Slot
{
    // The names listed here are also the keys a template uses, such as "row" inside an entry of
    // "slots".
    ENGINE_STRUCT(Slot, row, column, target)
    int row = 0;
    int column = 0;
    Ref<GameObject> target;
};

// Counts lifecycle calls across all instances.
struct Lifecycle
{
    static inline int awakes = 0;
    static inline int enables = 0;
    // Needed because the counters are static and outlive World::Reset.
    static void Clear() { awakes = enables = 0; }
};

class Counter : public MonoBehaviour
{
    ENGINE_COMPONENT(Counter, count)
public:
    int count = 0;
    void Awake() override { ++Lifecycle::awakes; }
    void OnEnable() override { ++Lifecycle::enables; }
};

class Tile : public MonoBehaviour
{
    // idAtAwake and iconAtAwake are left out because Awake fills them; they are not data to load
    // or copy.
    ENGINE_COMPONENT(Tile, id, points, weight, label, suit, offset, tint, bounds, icon, shadow, owner, slots, tags,
                     neighbours, note)
public:
    int id = 0;
    int64_t points = 0;
    double weight = 0;
    // A default that is not empty lets a test tell a rejected value from an empty string.
    std::string label = "none";
    Suit suit = Suit::Bamboo;
    Vector2 offset;
    Color tint = Color::white();
    Rect bounds;
    Ref<GameObject> icon;
    Ref<Transform> shadow;
    Ref<Counter> owner;
    std::vector<Slot> slots;
    std::vector<std::string> tags;
    std::vector<Ref<Tile>> neighbours;
    Ref<TextAsset> note;

    // What Awake saw: fields must be set before any behaviour of a copy wakes.
    int idAtAwake = -1;
    bool iconAtAwake = false;
    void Awake() override
    {
        ++Lifecycle::awakes;
        idAtAwake = id;
        iconAtAwake = static_cast<bool>(icon);
    }
    void OnEnable() override { ++Lifecycle::enables; }
};

class Glow : public Tile
{
    // Lists only the added field; those of Tile, such as id and suit, are still loaded for a Glow.
    ENGINE_COMPONENT_DERIVED(Glow, Tile, strength)
public:
    float strength = 1.0f;
};

// Not registered on purpose.
class Stray : public MonoBehaviour
{
    ENGINE_COMPONENT(Stray, value)
public:
    int value = 0;
};

// May be called again in the same process: repeats change neither the registry's count nor the
// log.
inline void RegisterTestComponents()
{
    RegisterEngineComponents();
    TypeRegistry::Register<Counter>();
    TypeRegistry::Register<Tile>();
    TypeRegistry::Register<Glow>();
}

class ReflectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::SetPackagePath(MAHJONG_FIXTURES_DIR);
        World::Reset();
        RegisterTestComponents();
        // Comes last, so a test starts from zero whatever the steps before it did.
        Lifecycle::Clear();
    }
    void TearDown() override { World::Reset(); }
};

} // namespace ReflectionTests
