#pragma once
// A template asset (`*.template.json`): a tree of nodes built once into live objects, which Instantiate copies.
//
// Node format (every key optional):
//   {"name": "Panel", "active": true, "layer": 5,
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
//             "sizeDelta": [0, 0]},
//    "transform": {"localPosition": [0, 0, 0], "localRotation": [0, 0, 0, 1] | "localEulerAngles": [0, 0, 90],
//                  "localScale": [1, 1, 1]},
//    "components": [{"type": "Image", "enabled": true, "color": "#FFFFFF", "sprite": {"asset": "Art/Tile"}}],
//    "children": [ ...nodes... ]}
// A node with "rect" gets a RectTransform ("transform" is applied first, so rect values win). The root's name
// defaults to the template's name. Field values: see FieldReader.h; references resolve after the whole tree is
// built, so they may point anywhere in it.
// Bad input never stops the load: an unknown component type, a bad value or a node past the limits logs one
// error line and is skipped (the field keeps its default); text that is not a JSON object gives no template.
// Limits: kMaxNodes nodes, kMaxDepth levels.
//
// The built tree lives under an inactive holder object ("[Templates]", kept across scene loads), so its
// behaviours never wake; copies made by Object::Instantiate are placed and activated normally. Destroying the
// asset destroys its tree.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Resources/AssetType.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

class GameObjectTemplate final : public Object
{
public:
    static constexpr int kMaxNodes = 10000;
    static constexpr int kMaxDepth = 64;

    ~GameObjectTemplate() override;

    // `name` is the asset's name and the root's default name; `source` names the template in log lines;
    // `resolver` finds the assets the template names.
    static std::unique_ptr<GameObjectTemplate> Parse(std::string_view json, std::string name, const std::string& source,
                                                     const AssetResolver& resolver);

    // The template object, or nullptr once destroyed.
    GameObject* root() const { return m_Root.Get(); }

protected:
    void DestroyNow() override;

private:
    explicit GameObjectTemplate(std::string name) : Object(std::move(name)) {}

    Ref<GameObject> m_Root;
};

} // namespace Engine
