/*
 * Parses templates from JSON text and checks both the objects they yield and the messages logged
 * for bad input. The errors fall into two groups: a bad field, component or node is reported while
 * the rest still loads, whereas text that is no template at all gives null and a single log line.
 * Good data comes from the Board asset in the fixture package; bad data is put together as
 * strings, mostly in tables whose rows pair a JSON piece with part of the expected message and a
 * check on the result. The last tests cover the destruction of a template and the name rules of
 * TypeRegistry.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"
#include "Engine/UI/Image.h"
#include "ReflectionTestComponents.h"

#include <functional>
#include <string>

namespace ReflectionTests
{
namespace
{

// Names the source "bad.template.json", which the tests then look for in the log, and resolves
// assets through Resources, so fixture assets can be found by name. Returns null when the text is
// not a template.
std::unique_ptr<GameObjectTemplate> ParseTemplate(const std::string& json)
{
    return GameObjectTemplate::Parse(json, "Bad", "bad.template.json",
                                     [](const std::string& name, const AssetType& type)
                                     { return Resources::Load(name, type); });
}

// Gives failure output something to show: the first captured message, or an empty string when
// nothing was logged, since front() must not be called on an empty list.
std::string FirstLine(const Debug::Capture& log)
{
    auto lines = log.lines();
    return lines.empty() ? std::string() : lines.front().message;
}

TEST_F(ReflectionTest, TemplateLoadsNodesComponentsListsAndReferences)
{
    // Opened before the load, so a warning about any part of the asset fails the test.
    Debug::Capture log;
    GameObject* board = Resources::Load<GameObject>("Reflection/Board");
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(log.lines().empty()) << FirstLine(log);

    EXPECT_EQ(board->name(), "Board");
    EXPECT_EQ(board->layer(), 5);
    auto* rect = dynamic_cast<RectTransform*>(board->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->pivot(), Vector2(0, 1));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -20));
    EXPECT_EQ(rect->sizeDelta(), Vector2(-40, -80));
    EXPECT_EQ(board->GetComponent<Counter>()->count, 3);

    Transform* tileNode = board->transform()->Find("Tile");
    ASSERT_NE(tileNode, nullptr);
    // Nodes of both kinds can share a tree: the root has a RectTransform, this child a plain
    // Transform.
    EXPECT_EQ(dynamic_cast<RectTransform*>(tileNode), nullptr);
    EXPECT_EQ(tileNode->localPosition(), Vector3(1, 2, 3));
    // Compared with a tolerance, because an angle read back from a rotation may carry rounding
    // error.
    EXPECT_NEAR(tileNode->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(tileNode->localScale(), Vector3(2, 2, 2));

    Tile* tile = tileNode->GetComponent<Tile>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->id, 7);
    // Beyond the 32-bit range, so it shows that the number is read at the full width of int64_t.
    EXPECT_EQ(tile->points, 5000000000);
    EXPECT_EQ(tile->weight, 0.25);
    EXPECT_EQ(tile->label, "east wind");
    EXPECT_EQ(tile->suit, Suit::Circle);
    EXPECT_EQ(tile->offset, Vector2(1.5f, -2));
    EXPECT_EQ(tile->tint, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(tile->bounds, Rect(0, 0, 10, 20));

    GameObject* icon = board->transform()->Find("Tile/Icon")->gameObject();
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(tile->icon, icon);
    EXPECT_EQ(tile->shadow, board->transform()->Find("Tile/Shadow"));
    // The reference names a node, while the field holds a component of that node, here the Counter
    // on the root.
    EXPECT_EQ(tile->owner, board->GetComponent<Counter>());
    ASSERT_EQ(tile->slots.size(), 2u);
    EXPECT_EQ(tile->slots[0].row, 1);
    EXPECT_EQ(tile->slots[0].column, 2);
    EXPECT_EQ(tile->slots[0].target, icon);
    EXPECT_EQ(tile->slots[1].row, 3);
    // An entry without a usable target still takes its place in the list, with its other fields
    // set.
    EXPECT_FALSE(tile->slots[1].target);
    EXPECT_EQ(tile->tags, (std::vector<std::string>{"a", "b"}));

    auto* glow = board->transform()->Find("Other")->GetComponent<Glow>();
    ASSERT_NE(glow, nullptr);
    ASSERT_EQ(tile->neighbours.size(), 2u);
    EXPECT_EQ(tile->neighbours[0], glow);
    EXPECT_FALSE(tile->neighbours[1]);
    // The value belongs to the base class Tile, so loading a Glow has to fill inherited fields as
    // well as strength.
    EXPECT_EQ(glow->id, 8);
    EXPECT_EQ(glow->suit, Suit::Character);
    EXPECT_EQ(glow->strength, 0.5f);
    EXPECT_FALSE(glow->enabled());

    ASSERT_TRUE(tile->note);
    EXPECT_EQ(tile->note->text(), "a note for the board");
    // The field holds the very object that Resources returns for that name, not a copy of it.
    EXPECT_EQ(tile->note, Resources::Load<TextAsset>("Reflection/Note"));

    // The template object itself never wakes.
    EXPECT_FALSE(board->activeInHierarchy());
    // Counter, Tile and Glow were all created by the load, yet none of them ran Awake.
    EXPECT_EQ(Lifecycle::awakes, 0);
    // A repeated load hands out the same template object.
    EXPECT_EQ(Resources::Load<GameObject>("Reflection/Board"), board);
}

// Builds nested empty lists: a depth of 2 gives [[]]. It is used to put far too much nesting where
// a plain value belongs.
std::string DeepArray(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// One bad field of the Tile on node "Tile"; everything else must still load.
struct FieldCase
{
    // Raw JSON members, pasted into the Tile object as they stand; message need only be a part of
    // the logged text.
    std::string fields;
    const char* message;
    std::function<void(const Tile&)> check;
};

TEST_F(ReflectionTest, BadFieldLogsOneLineAndKeepsTheDefault)
{
    // Some rows rest on number limits: 3000000000 is above the int maximum of 2147483647, and 1e39
    // fits a double but not a float, whose maximum is about 3.4e38. The 200 nested lists are still
    // readable JSON, so they count as one bad field and do not spoil the whole template.
    const FieldCase cases[] = {
        {R"("id": "seven")", "Tile.id: expected an integer", [](const Tile& t) { EXPECT_EQ(t.id, 0); }},
        {R"("id": 3000000000)", "Tile.id: integer out of range", [](const Tile& t) { EXPECT_EQ(t.id, 0); }},
        {R"("id": 1.5)", "Tile.id: expected an integer", [](const Tile& t) { EXPECT_EQ(t.id, 0); }},
        {R"("weight": true)", "Tile.weight: expected a number", [](const Tile& t) { EXPECT_EQ(t.weight, 0); }},
        {R"("label": 5)", "Tile.label: expected a string", [](const Tile& t) { EXPECT_EQ(t.label, "none"); }},
        {R"("suit": "Spade")", "unknown value name 'Spade'", [](const Tile& t) { EXPECT_EQ(t.suit, Suit::Bamboo); }},
        {R"("tint": "#GG0000")", "Tile.tint: expected a colour",
         [](const Tile& t) { EXPECT_EQ(t.tint, Color::white()); }},
        {R"("offset": [1])", "Tile.offset: expected a list of 2 numbers",
         [](const Tile& t) { EXPECT_EQ(t.offset, Vector2()); }},
        {R"("icon": {"ref": "Missing"})", "Tile.icon: no node at path 'Missing'",
         [](const Tile& t) { EXPECT_FALSE(t.icon); }},
        {R"("icon": {"ref": "Icon", "asset": "x"})", "exactly one of", [](const Tile& t) { EXPECT_FALSE(t.icon); }},
        {R"("owner": {"ref": "Icon"})", "Tile.owner: node 'Icon' has no", [](const Tile& t) { EXPECT_FALSE(t.owner); }},
        {R"("owner": {"ref": "", "type": "Nope"})", "unknown component type 'Nope'",
         [](const Tile& t) { EXPECT_FALSE(t.owner); }},
        {(R"("owner": {"ref": "", "type": )" + DeepArray(200) + "}"), "\"type\" must be a component type name",
         [](const Tile& t) { EXPECT_FALSE(t.owner); }},
        {R"("offset": [1e39, 0])", "Tile.offset: expected a list of 2 numbers",
         [](const Tile& t) { EXPECT_EQ(t.offset, Vector2()); }},
        {R"("note": {"ref": "Icon"})", "Tile.note: this field holds an asset",
         [](const Tile& t) { EXPECT_FALSE(t.note); }},
        {R"("note": {"asset": "Reflection/Missing"})", "asset 'Reflection/Missing' (TextAsset) not found",
         [](const Tile& t) { EXPECT_FALSE(t.note); }},
        {R"("tags": ["a", 3, "c"])", "Tile.tags[1]: expected a string",
         [](const Tile& t) {
             // The bad element becomes an empty string and is not dropped, so "c" keeps index 2.
             EXPECT_EQ(t.tags, (std::vector<std::string>{"a", "", "c"}));
         }},
        {R"("slots": [{"row": "x", "column": 4}])", "Tile.slots[0].row: expected an integer",
         [](const Tile& t)
         {
             // Asserted first because the next lines index the list. Only row falls back to its
             // default; column, in the same entry, is still read.
             ASSERT_EQ(t.slots.size(), 1u);
             EXPECT_EQ(t.slots[0].row, 0);
             EXPECT_EQ(t.slots[0].column, 4);
         }},
        {R"("neighbours": {"ref": "Icon"})", "Tile.neighbours: expected a list",
         [](const Tile& t) { EXPECT_TRUE(t.neighbours.empty()); }},
        {R"("colour": 1)", "unknown field 'colour'", [](const Tile&) {}},
    };
    for (const FieldCase& c : cases)
    {
        // Cut to 80 characters, as the row with nested lists is hundreds long.
        SCOPED_TRACE(c.fields.substr(0, 80));
        // The bad field is followed by a Counter on the same node and by a sibling node Icon. The
        // Counter shows that loading goes on after the error, and Icon gives the "ref" rows a node
        // that exists but is not a child of Tile.
        std::string json = std::string(R"({"children": [{"name": "Tile", "components": [{"type": "Tile", )") +
                           c.fields + R"(}, {"type": "Counter", "count": 4}]}, {"name": "Icon"}]})";
        Debug::Capture log;
        auto tmpl = ParseTemplate(json);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << FirstLine(log);
        // The message must also say which file and node are at fault, whatever the field.
        EXPECT_TRUE(log.Contains("bad.template.json: node 'Tile'")) << FirstLine(log);
        Transform* node = tmpl->root()->transform()->Find("Tile");
        ASSERT_NE(node, nullptr);
        c.check(*node->GetComponent<Tile>());
        // This component comes after the faulty one in the JSON.
        EXPECT_EQ(node->GetComponent<Counter>()->count, 4);
    }
}

TEST_F(ReflectionTest, SpriteFieldTakesOneSpriteOfAnAtlas)
{
    AtlasDescription description;
    description.texture = "sheet.png";
    description.sprites.push_back({"face", 0, 0, 8, 8, {0.5f, 0.5f}, {}});
    // The resolver below hands out a raw pointer to this atlas, so the shared_ptr has to stay
    // alive while templates are parsed and checked.
    const std::shared_ptr<SpriteAtlas> atlas =
        SpriteAtlas::Create("cards", description, std::make_shared<Texture2D>(16, 16));
    ASSERT_NE(atlas, nullptr);
    // Knows the single name "cards" and answers null to others, which is how the "not found" row
    // below comes about. The convert call turns the atlas into a pointer of the type being asked
    // for.
    const AssetResolver resolver = [&](const std::string& name, const AssetType& type) -> Object*
    { return name == "cards" ? type.convert(atlas.get()) : nullptr; };
    // Places the given JSON value in the m_Sprite field of an Image on the root node.
    auto parse = [&](const std::string& sprite)
    {
        return GameObjectTemplate::Parse(R"({"components": [{"type": "Image", "m_Sprite": )" + sprite + "}]}", "T",
                                         "t.template.json", resolver);
    };

    Debug::Capture log;
    auto good = parse(R"({"asset": "cards", "sprite": "face"})");
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(log.lines().empty()) << FirstLine(log);
    // The field ends up with the atlas's own sprite object, so pointers can be compared.
    EXPECT_EQ(good->root()->GetComponent<Image>()->sprite(), atlas->GetSprite("face").get());

    // Three ways to fail: an atlas without that sprite, a name the resolver does not know, and a
    // sprite name that is not a string. All leave the Image without a sprite but keep the
    // template.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"asset": "cards", "sprite": "back"})", "sprite atlas 'cards' has no sprite 'back'"},
        {R"({"asset": "other", "sprite": "face"})", "sprite atlas 'other' not found"},
        {R"({"asset": "cards", "sprite": 3})", "\"sprite\" must be a sprite name"},
    };
    for (const auto& [json, message] : bad)
    {
        // A capture of its own for each row, so a message from an earlier row cannot satisfy this
        // one.
        Debug::Capture badLog;
        auto tmpl = parse(json);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_TRUE(badLog.Contains(message)) << FirstLine(badLog);
        EXPECT_EQ(tmpl->root()->GetComponent<Image>()->sprite(), nullptr);
    }
}

// Wraps depth named nodes around one empty node: a depth of 2 gives n0 holding n1 holding an
// unnamed node, three levels in all.
std::string Nested(int depth)
{
    std::string json;
    for (int i = 0; i < depth; ++i)
        json += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json;
}

TEST_F(ReflectionTest, BadNodesAreSkippedAndTheRestLoads)
{
    struct NodeCase
    {
        std::string json;
        const char* message;
        std::function<void(GameObject&)> check;
    };
    // The text starts with one child and the loop adds kMaxNodes - 1 more. Together with the root
    // that is kMaxNodes + 1 nodes, one over the limit.
    std::string many = R"({"children": [{})";
    for (int i = 1; i < GameObjectTemplate::kMaxNodes; ++i)
        many += ", {}";
    many += "]}";
    // In the row with too many nodes the root counts towards the limit, so kMaxNodes - 1 children
    // remain. The row nested too deeply keeps its upper levels, seen in the root's one child. The
    // "rect" row still yields a RectTransform with its pivot set, although another key in it is
    // unknown, and that is what its static_cast relies on.
    const NodeCase cases[] = {
        {R"({"components": [{"type": "Nope"}, {"type": "Counter", "count": 2}]})", "unknown component type 'Nope'",
         [](GameObject& root) { EXPECT_EQ(root.GetComponent<Counter>()->count, 2); }},
        {R"({"components": [{"type": "Transform"}]})", "part of every node", [](GameObject&) {}},
        {R"({"components": [{"count": 2}]})", "with a \"type\"", [](GameObject&) {}},
        {R"({"layer": 99, "name": "Kept"})", "layer must be 0..31",
         [](GameObject& root)
         {
             // The bad layer falls back to 0, and the name, which follows it in the JSON, is still
             // applied.
             EXPECT_EQ(root.layer(), 0);
             EXPECT_EQ(root.name(), "Kept");
         }},
        {R"({"children": 5})", "\"children\" must be a list", [](GameObject&) {}},
        {R"({"children": [1, {"name": "B"}]})", "a node must be an object",
         [](GameObject& root) { EXPECT_NE(root.transform()->Find("B"), nullptr); }},
        {R"({"rect": {"pivot": [0, 1], "size": [1, 1]}})", "rect: unknown field 'size'",
         [](GameObject& root) { EXPECT_EQ(static_cast<RectTransform*>(root.transform())->pivot(), Vector2(0, 1)); }},
        {Nested(GameObjectTemplate::kMaxDepth + 1), "nested deeper than 64 levels",
         [](GameObject& root) { EXPECT_EQ(root.transform()->childCount(), 1); }},
        {many, "more than 10000 nodes",
         [](GameObject& root) { EXPECT_EQ(root.transform()->childCount(), GameObjectTemplate::kMaxNodes - 1); }},
    };
    for (const NodeCase& c : cases)
    {
        SCOPED_TRACE(c.json.substr(0, 80));
        Debug::Capture log;
        auto tmpl = ParseTemplate(c.json);
        ASSERT_NE(tmpl, nullptr);
        // Rows differ in severity, so either level is accepted; only the text matters here.
        EXPECT_TRUE(log.Contains(LogType::Error, c.message) || log.Contains(LogType::Warning, c.message))
            << FirstLine(log);
        c.check(*tmpl->root());
    }
}

TEST_F(ReflectionTest, TextThatIsNotATemplateGivesNoneAndOneLine)
{
    // The brackets are balanced, so nesting is the only trouble. At 20000 levels the whole text is
    // refused, unlike the 200 levels that cost just one field in the test above.
    const std::string deepType =
        R"({"components": [{"type": "Tile", "owner": {"ref": "", "type": )" + DeepArray(20000) + "}}]}";
    // Broken JSON, valid JSON whose top level is not an object, a number beyond the range of a
    // double (about 1.8e308) and extreme nesting all have to end the same way. The number takes
    // the whole text down with it, whereas 1e39 in a float field was merely a bad field.
    for (const std::string& json : {std::string("{"), std::string("[]"), std::string("\"text\""),
                                    std::string(R"({"components": [{"type": "Tile", "weight": 1e400}]})"), deepType})
    {
        SCOPED_TRACE(json.substr(0, 80));
        Debug::Capture log;
        EXPECT_EQ(ParseTemplate(json), nullptr);
        // Exactly one line: the failure must not be reported again by a caller or at several
        // levels.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, "bad.template.json: not a template"));
    }
}

TEST_F(ReflectionTest, DestroyingATemplateDestroysItsObjects)
{
    auto tmpl = ParseTemplate(R"({"children": [{"name": "A"}]})");
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards, which a raw
    // pointer could not.
    Ref<GameObject> root = tmpl->root();
    ASSERT_TRUE(root);
    Object::DestroyImmediate(tmpl.get());
    EXPECT_FALSE(root);
    // tmpl still owns the C++ object after the destroy, so root() can be called, and it must
    // answer null and not a dangling pointer.
    EXPECT_EQ(tmpl->root(), nullptr);
}

namespace Other
{
// Same name as ReflectionTests::Counter, another type.
class Counter : public MonoBehaviour
{
    ENGINE_COMPONENT(Counter)
};
} // namespace Other

TEST_F(ReflectionTest, RegistryRefusesATakenNameAndIgnoresRepeats)
{
    // Taken after SetUp has registered everything, so it includes the engine's components and only
    // changes to it matter.
    int before = TypeRegistry::count();
    Debug::Capture log;
    RegisterTestComponents();
    EXPECT_EQ(TypeRegistry::count(), before);
    EXPECT_TRUE(log.lines().empty());

    // A different C++ type under a name already in use is refused with an error, whereas repeating
    // the same type above was silent.
    TypeRegistry::Register<Other::Counter>();
    EXPECT_TRUE(log.Contains(LogType::Error, "'Counter' is already taken"));
    EXPECT_EQ(TypeRegistry::count(), before);
    // Counter here is the one from the header, so the first owner keeps the name.
    EXPECT_EQ(TypeRegistry::Find("Counter")->type, typeid(Counter));
    EXPECT_EQ(TypeRegistry::Find(typeid(Glow))->name, "Glow");
    // Looking up an unregistered type gives null, which is why the lookups above can be
    // dereferenced only for registered ones.
    EXPECT_EQ(TypeRegistry::Find(typeid(Stray)), nullptr);
}

} // namespace
} // namespace ReflectionTests
