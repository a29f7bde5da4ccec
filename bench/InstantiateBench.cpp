// Cost of copying a template: a 20-node UI-like tree (rects, a behaviour on every node, references between nodes,
// lists) instantiated and destroyed each iteration; and, for comparison, building the same template from JSON.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/Reflection/GameObjectTemplate.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Reflection/TypeRegistry.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Compares copying a live template with parsing it from JSON. This component sits on each node and
// carries plain values, references to nodes and a list, so a copy has field data and links to deal
// with. TwentyNodeTemplate writes the JSON, and MakeTemplate resets the world, registers the
// component and parses it. The copy benchmark then instantiates the parsed root repeatedly, while
// the parse benchmark needs just that preparation and the text.
class Cell : public MonoBehaviour
{
    ENGINE_COMPONENT(Cell, index, label, tint, size, next, owner, path)
public:
    int index = 0;
    std::string label;
    Color tint;
    Vector2 size;
    Ref<GameObject> next;
    Ref<Transform> owner;
    std::vector<Ref<GameObject>> path;
};

// Root, 4 rows, 15 cells in them: 20 nodes. Every cell points at the next one, at its row, and lists the root.
std::string TwentyNodeTemplate()
{
    std::string rows;
    int index = 0;
    for (int row = 0; row < 4; ++row)
    {
        std::string cells;
        int count = row == 3 ? 3 : 4;
        // The index runs on across rows, so the last row's three cells get 12, 13 and 14.
        for (int c = 0; c < count; ++c, ++index)
        {
            // Links stay within a row: cell 0 of row 0 points at Row0/Cell1, and a row's last cell
            // does not link to the following row.
            std::string next = c + 1 < count ? "Row" + std::to_string(row) + "/Cell" + std::to_string(c + 1) : "";
            cells += (c ? "," : "") + std::string(R"({"name": "Cell)") + std::to_string(c) +
                     R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-8, -8]},
                      "components": [{"type": "Cell", "index": )" +
                     std::to_string(index) + R"(, "label": "cell", "tint": "#FFCC00", "size": [96, 128],
                      "next": {"ref": ")" +
                     next + R"("}, "owner": {"ref": "Row)" + std::to_string(row) + R"(", "type": "RectTransform"},
                      "path": [{"ref": ""}]}]})";
        }
        rows += (row ? "," : "") + std::string(R"({"name": "Row)") + std::to_string(row) +
                R"(", "rect": {"sizeDelta": [400, 100]}, "components": [{"type": "Cell"}], "children": [)" + cells +
                "]}";
    }
    return R"({"name": "Grid", "rect": {}, "components": [{"type": "Cell"}], "children": [)" + rows + "]}";
}

std::unique_ptr<GameObjectTemplate> MakeTemplate()
{
    World::Reset();
    // Registration must come before parsing, because the JSON names the component by its type.
    TypeRegistry::Register<Cell>();
    return GameObjectTemplate::Parse(TwentyNodeTemplate(), "Grid", "Grid.template.json", {});
}

void BM_InstantiateTwentyNodeTemplate(benchmark::State& state)
{
    auto tmpl = MakeTemplate();
    GameObject* root = tmpl->root();
    for (auto _ : state)
    {
        GameObject* copy = Object::Instantiate(root);
        benchmark::DoNotOptimize(copy);
        // No engine step runs in this loop to carry out a deferred destroy, so copies are removed
        // at once and do not pile up.
        Object::DestroyImmediate(copy);
    }
    state.SetItemsProcessed(state.iterations() * 20);
    // The template is released while the world holding its objects is still as it was, and the
    // world is reset after.
    tmpl.reset();
    World::Reset();
}
BENCHMARK(BM_InstantiateTwentyNodeTemplate);

void BM_ParseTwentyNodeTemplate(benchmark::State& state)
{
    // The returned template is dropped at once; the call is made for its world reset and type
    // registration.
    MakeTemplate();
    std::string json = TwentyNodeTemplate();
    for (auto _ : state)
    {
        auto tmpl = GameObjectTemplate::Parse(json, "Grid", "Grid.template.json", {});
        benchmark::DoNotOptimize(tmpl.get());
    }
    state.SetItemsProcessed(state.iterations() * 20);
    World::Reset();
}
BENCHMARK(BM_ParseTwentyNodeTemplate);

} // namespace
