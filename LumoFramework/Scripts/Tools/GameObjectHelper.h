#pragma once
// Finds or builds scene objects by a slash-separated path of names, and a few one-line placement helpers.
// The first segment (with no root) is the first object of that name active in the loaded scenes, searched
// depth-first anywhere in the hierarchy; each further segment is a direct child (inactive children included).
// Segments are split exactly at "/", so empty names between slashes are names too.
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumo
{

class GameObjectHelper
{
public:
    // Null for an empty path. With `build`, missing segments are created; a first-segment object created as a
    // root is kept across scene loads when `dontDestroy` is set.
    static Engine::GameObject* FindGameObject(Engine::GameObject* root, std::string_view path, bool build,
                                              bool dontDestroy);
    static Engine::GameObject* FindGameObject(Engine::GameObject* root, const std::vector<std::string>& subPath,
                                              int index, bool build, bool dontDestroy);

    static Engine::Vector3 LocalPostion(Engine::GameObject* root);
    static Engine::Vector3 LocalEulerAngles(Engine::GameObject* root);
    static Engine::Vector3 LocalScale(Engine::GameObject* root);
    // Moves `root` under `parent` keeping its world placement, then zeroes its local position and resets its
    // local scale to one; the rotation is kept.
    static void SetParent(Engine::GameObject* root, Engine::GameObject* parent);
};

} // namespace Lumo
