#pragma once
// The type a caller asks an asset source for, without templates crossing the loader boundary.
// `convert` turns a loaded asset into the requested type, or nullptr when it is not one. Plain types use
// dynamic_cast; GameObject also accepts a GameObjectTemplate and answers with its root, so
// Resources::Load<GameObject>("UI/Panel") and `{"asset": "UI/Panel"}` in a Ref<GameObject> field give the template
// object to instantiate, as a template asset is used everywhere else.
// AssetResolver is how a template finds the assets it names: the source that loads the template (built-in
// resources, later a bundle) supplies one.
#include "Engine/Core/Object.h"

#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Engine
{

class GameObject;

namespace detail
{
// A GameObject, or the root of a GameObjectTemplate; defined with the template asset.
Object* AsGameObject(Object* asset);
// Readable C++ type name for log lines, without the "Engine::" prefix.
std::string ReadableTypeName(std::type_index type);
} // namespace detail

struct AssetType
{
    std::type_index type = typeid(Object);
    Object* (*convert)(Object*) = [](Object* o) { return o; };

    template <class T>
    static AssetType Of()
    {
        static_assert(std::is_base_of_v<Object, T>, "assets are engine Objects");
        AssetType out;
        out.type = typeid(T);
        if constexpr (std::is_same_v<T, GameObject>)
            out.convert = &detail::AsGameObject;
        else if constexpr (!std::is_same_v<T, Object>)
            out.convert = [](Object* o) -> Object* { return dynamic_cast<T*>(o); };
        return out;
    }

    std::string name() const;
    bool operator==(const AssetType& other) const { return type == other.type; }
};

// Returns an asset owned by the source (never by the caller), or nullptr.
using AssetResolver = std::function<Object*(const std::string& name, const AssetType& type)>;

} // namespace Engine
