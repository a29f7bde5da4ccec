/*
 * Tests conversion between C++ records and JSON text, including polymorphic pointers and the log
 * lines written on failure. The small records declare their fields through macros, and the fixture
 * registers the type names that a "$type" member may carry. Most tests turn a record into text,
 * text into a record, or both, and compare exact text because member order and number format are
 * part of the contract. Failed conversions return an empty result instead of throwing, so the
 * captured log is checked alongside it.
 */
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonTests
{

struct KeyData
{
    std::string key;
    std::string data;
    // The order of names in this list is the order in the written text; reading accepts the
    // members in another order.
    LUMO_JSON_FIELDS(key, data)
};

enum class Platform
{
    // The values have a gap on purpose of the test data: the JSON holds the number, so Adjust
    // appears as 3 and not as its position 1.
    Firebase = 1,
    Adjust = 3,
};

struct Config
{
    bool enable = false;
    Platform platform = Platform::Firebase;
    int count = 0;
    double value = 0.0;
    std::vector<int> levels;
    std::map<std::string, float> weights;
    std::optional<std::string> note;
    LUMO_JSON_FIELDS(enable, platform, count, value, levels, weights, note)
};

// Declared once for the engine's field reader; JsonHelper reads and writes it as it stands.
struct Cell
{
    ENGINE_STRUCT(Cell, row, column)
    int row = 0;
    int column = 0;
};

struct Shape
{
    // The virtual destructor makes the type polymorphic, which typeid and dynamic_cast need to see
    // a Circle behind a Shape pointer.
    virtual ~Shape() = default;
    std::string name;
    LUMO_JSON_FIELDS(name)
};

struct Circle : Shape
{
    float radius = 0.0f;
    // Naming the base brings in its fields first, so name is written before radius.
    LUMO_JSON_FIELDS_DERIVED(Shape, radius)
};

// Deliberately unrelated to Shape, so a registered name can still be the wrong type for a Shape
// pointer.
struct Square
{
    int side = 0;
    LUMO_JSON_FIELDS(side)
};

struct Holder
{
    // The three pointers cover a derived object, an object of exactly the declared type, and null.
    std::shared_ptr<Shape> shape;
    std::shared_ptr<Shape> plain;
    std::shared_ptr<Shape> none;
    LUMO_JSON_FIELDS(shape, plain, none)
};

struct Node
{
    int id = 0;
    std::shared_ptr<Node> next;
    LUMO_JSON_FIELDS(id, next)
};

// These strings are lookup keys and are repeated literally in the JSON of later tests, so a change
// here must be made there as well.
constexpr const char* kCircleType = "JsonTests.Circle, lumo_tests";
constexpr const char* kSquareType = "JsonTests.Square, lumo_tests";

class JsonHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Circle is registered together with its base, which lets its name be used where a Shape
        // pointer is expected. Square is registered alone.
        Lumo::JsonTypeRegistry::Register<Circle, Shape>(kCircleType);
        Lumo::JsonTypeRegistry::Register<Square>(kSquareType);
    }

    Engine::Debug::Capture m_Log;
};

TEST_F(JsonHelperTest, RoundTripKeepsMemberOrderAndCompactText)
{
    Config config;
    config.enable = true;
    config.platform = Platform::Adjust;
    config.count = -7;
    config.value = 0.1;
    config.levels = {1, 2};
    config.weights = {{"a", 1.5f}};
    // The unset note is written as null and not left out, and 0.1 keeps its short form.
    const std::string text = Lumo::JsonHelper::ToJson(config);
    EXPECT_EQ(text,
              R"({"enable":true,"platform":3,"count":-7,"value":0.1,"levels":[1,2],"weights":{"a":1.5},"note":null})");
    const std::optional<Config> back = Lumo::JsonHelper::ToObject<Config>(text);
    ASSERT_TRUE(back);
    // Config has no equality operator, so the second text stands in for a field by field
    // comparison.
    EXPECT_EQ(Lumo::JsonHelper::ToJson(*back), text);
    EXPECT_TRUE(m_Log.lines().empty());
}

TEST_F(JsonHelperTest, ReadsListsIgnoresUnknownMembersAndKeepsAbsentFields)
{
    const auto table = Lumo::JsonHelper::ToObject<std::vector<KeyData>>(
        R"([{"data":"Play","key":"play","extra":[1,2]},{"key":"only"}])");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ((*table)[0].key, "play");
    EXPECT_EQ((*table)[0].data, "Play");
    // The second element has no data member, so the field keeps its default empty string.
    EXPECT_EQ((*table)[1].data, "");
}

TEST_F(JsonHelperTest, BadTextYieldsNullAndOneExactErrorLine)
{
    // The numeric limits matter here: 1e39 fits a double but exceeds the float maximum of about
    // 3.4e38, while 1e400 exceeds even double. The bracket case must end in an ordinary error and
    // not exhaust the stack.
    const std::string bad[] = {
        R"({"key":)",                // malformed
        R"({"count":"seven"})",      // wrong kind
        R"({"count":1.5})",          // a fraction for an integer
        R"({"count":99999999999})",  // out of range
        R"([1,2])",                  // an array for a record
        R"({"value":1e400})",        // beyond double
        R"({"weights":{"a":1e39}})", // beyond float
        R"({"note":"x","levels":)" + std::string(20000, '[') + std::string(20000, ']') + "}", // nested too deeply
    };
    for (const std::string& text : bad)
    {
        // The text is cut because the last case holds 40,000 brackets, which would flood a failure
        // message.
        SCOPED_TRACE(text.substr(0, 80));
        m_Log.Clear();
        EXPECT_FALSE(Lumo::JsonHelper::ToObject<Config>(text));
        ASSERT_EQ(m_Log.lines().size(), 1u);
        EXPECT_EQ(m_Log.lines()[0].type, Engine::LogType::Error);
        EXPECT_TRUE(m_Log.lines()[0].message.starts_with("json to obj error :")) << m_Log.lines()[0].message;
        EXPECT_TRUE(m_Log.lines()[0].message.ends_with(" "));
    }
    EXPECT_FALSE(Lumo::JsonHelper::ToObject("{oops"));
    EXPECT_FALSE(Lumo::JsonHelper::ToObject("{}", std::type_index(typeid(Config)))) << "not a registered type";
}

TEST_F(JsonHelperTest, EngineStructsAreRecords)
{
    EXPECT_EQ(Lumo::JsonHelper::ToJson(Cell{3, 4}), R"({"row":3,"column":4})");
    std::optional<Cell> cell = Lumo::JsonHelper::ToObject<Cell>(R"({"column":7})");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->row, 0);
    EXPECT_EQ(cell->column, 7);
}

TEST_F(JsonHelperTest, SelfReferenceYieldsEmptyTextAndAnErrorLine)
{
    auto node = std::make_shared<Node>();
    node->next = std::make_shared<Node>();
    // The path node, next, node closes a loop of two, so following the pointers would never end
    // without detection.
    node->next->next = node;
    EXPECT_EQ(Lumo::JsonHelper::ToJson(node), "");
    ASSERT_EQ(m_Log.lines().size(), 1u);
    EXPECT_TRUE(m_Log.lines()[0].message.starts_with("to json error:")) << m_Log.lines()[0].message;
    node->next->next.reset(); // break the cycle so the nodes are freed
}

TEST_F(JsonHelperTest, DerivedMembersCarryTheirTypeAndReadBack)
{
    Holder holder;
    auto circle = std::make_shared<Circle>();
    circle->name = "c";
    circle->radius = 2.5f;
    holder.shape = circle;
    holder.plain = std::make_shared<Shape>();
    holder.plain->name = "p";
    const std::string text = Lumo::JsonHelper::ToJson(holder);
    // The type name is written, as the first member, where the object differs from the declared
    // pointer type. The plain Shape needs none.
    EXPECT_EQ(text, std::string(R"({"shape":{"$type":")") + kCircleType +
                        R"(","name":"c","radius":2.5},"plain":{"name":"p"},"none":null})");

    const std::optional<Holder> back = Lumo::JsonHelper::ToObject<Holder>(text);
    ASSERT_TRUE(back);
    auto* readCircle = dynamic_cast<Circle*>(back->shape.get());
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->radius, 2.5f);
    EXPECT_EQ(typeid(*back->plain), typeid(Shape));
    EXPECT_EQ(back->none, nullptr);

    const std::optional<Lumo::ordered_json> generic = Lumo::JsonHelper::ToObject(text);
    ASSERT_TRUE(generic);
    EXPECT_EQ((*generic)["shape"]["$type"], kCircleType) << "an ordinary member in the generic value";
}

TEST_F(JsonHelperTest, TopLevelRecordHasNoTypeNameEvenWhenDerived)
{
    Circle circle;
    circle.name = "top";
    circle.radius = 1.0f;
    const Shape& asBase = circle;
    // Even through a base reference the radius is written, so the fields come from the object's
    // real type and not from the declared one.
    EXPECT_EQ(Lumo::JsonHelper::ToJson(asBase), R"({"name":"top","radius":1.0})");
    EXPECT_EQ(Lumo::JsonHelper::ToJson(circle), R"({"name":"top","radius":1.0})");
}

TEST_F(JsonHelperTest, OnlyRegisteredAssignableTypeNamesAreHonoured)
{
    // The three refusals differ: a name that was never registered, a registered type that is no
    // Shape, and a "$type" that is not a string.
    const char* foreign[] = {
        R"({"shape":{"$type":"System.Diagnostics.Process, System","name":"x"}})",
        R"({"shape":{"$type":"JsonTests.Square, lumo_tests","side":3}})", // registered but no Shape
        R"({"shape":{"$type":7}})",
    };
    for (const char* text : foreign)
    {
        m_Log.Clear();
        EXPECT_FALSE(Lumo::JsonHelper::ToObject<Holder>(text)) << text;
        EXPECT_EQ(m_Log.Count(Engine::LogType::Error), 1) << text;
    }
    // The check also applies to the outermost record: Circle is registered but is not a Square,
    // while the matching name below is accepted.
    EXPECT_FALSE(Lumo::JsonHelper::ToObject<Square>(R"({"$type":"JsonTests.Circle, lumo_tests","side":3})"));
    const std::optional<Square> square =
        Lumo::JsonHelper::ToObject<Square>(R"({"$type":"JsonTests.Square, lumo_tests","side":3})");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->side, 3);
}

TEST_F(JsonHelperTest, ReadsByRegisteredTypeDescriptor)
{
    std::shared_ptr<void> object = Lumo::JsonHelper::ToObject(R"({"side":4})", std::type_index(typeid(Square)));
    ASSERT_TRUE(object);
    // The result is an untyped pointer, so the caller must cast it to the same type it named in
    // the descriptor.
    EXPECT_EQ(static_cast<Square*>(object.get())->side, 4);
}

TEST_F(JsonHelperTest, JsonNullIsNullWithoutAnError)
{
    // The empty optional looks the same as a failed read; the silent log is what tells them apart.
    EXPECT_FALSE(Lumo::JsonHelper::ToObject<KeyData>("null"));
    EXPECT_TRUE(m_Log.lines().empty());
}

} // namespace JsonTests

namespace JsonTests
{

TEST_F(JsonHelperTest, IntKeyedMapsKeepTextOrderAndReadOnlyDecimalKeys)
{
    // A std::map would reorder these keys to -1, 0, 2; this map must keep the order of the text.
    const auto map = Lumo::JsonHelper::ToObject<Lumo::IntMap<int>>(R"({"2":20,"-1":10,"0":0})");
    ASSERT_TRUE(map);
    std::vector<int> keys;
    for (const auto& [key, value] : *map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{2, -1, 0}));
    EXPECT_EQ(Lumo::JsonHelper::ToJson(*map), R"({"2":20,"-1":10,"0":0})");
    // Keys must be decimal integers in full: a leading space, a fraction or a value beyond int
    // rejects the whole map.
    for (const char* bad : {R"({"a":1})", R"({"":1})", R"({" 1":1})", R"({"1.5":1})", R"({"99999999999":1})"})
    {
        m_Log.Clear();
        EXPECT_FALSE(Lumo::JsonHelper::ToObject<Lumo::IntMap<int>>(bad)) << bad;
        EXPECT_EQ(m_Log.lines().size(), 1u) << bad;
    }
}

} // namespace JsonTests
