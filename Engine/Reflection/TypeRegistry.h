#pragma once
// Component types by name, for templates ("type": "Image") and Instantiate (by the component's dynamic type).
// Each library registers its components in an explicit RegisterXxxComponents() called at start-up; the engine's
// own are in RegisterEngineComponents(). Registering a type again does nothing; a second type under a taken name
// is refused with an error line. The registry holds code-level facts only, so World::Reset leaves it alone.
// Transform and RectTransform are not registered: they are part of every node (a template's "rect"/"transform").
// Main thread only (start-up registration, template building and Instantiate all run there).
#include "Engine/Core/GameObject.h"
#include "Engine/Reflection/FieldCopier.h"
#include "Engine/Reflection/FieldReader.h"
#include "Engine/Reflection/Reflect.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Engine
{

struct ComponentType
{
    std::string name;
    std::type_index type = typeid(void);
    // Adds a new instance to `gameObject` (AddComponent with the type's frame hooks).
    Component* (*create)(GameObject& gameObject) = nullptr;
    // Fields from a template's component object (the keys "type" and "enabled" are the caller's).
    void (*read)(Component& component, const Json& fields, FieldReadContext& context) = nullptr;
    // Fields of `from` into `to`, both of this type.
    void (*copy)(const Component& from, Component& to, const RemapTable& remap) = nullptr;
};

class TypeRegistry
{
public:
    template <class T>
    static void Register();

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    static int count();

private:
    static void Add(ComponentType type);
};

template <class T>
void TypeRegistry::Register()
{
    static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must be a Component");
    static_assert(!std::is_base_of_v<Transform, T>, "Transform and RectTransform are part of every node");
    static_assert(Reflected<T>, "Register<T>: T needs ENGINE_COMPONENT(T, fields...)");
    static_assert(
        std::is_same_v<typename T::EngineReflectedType, T>,
        "Register<T>: T inherits its base's ENGINE_COMPONENT; declare ENGINE_COMPONENT_DERIVED(T, Base, ...)");
    ComponentType type;
    type.name = std::string(T::EngineTypeName());
    type.type = typeid(T);
    type.create = [](GameObject& gameObject) -> Component* { return gameObject.AddComponent<T>(); };
    type.read = [](Component& component, const Json& fields, FieldReadContext& context) {
        ReadFields(fields, static_cast<T&>(component), context, {"type", "enabled"});
    };
    type.copy = [](const Component& from, Component& to, const RemapTable& remap)
    {
        FieldCopyVisitor visitor{remap};
        T::EngineVisitFields(visitor, static_cast<const T&>(from), static_cast<T&>(to));
    };
    Add(std::move(type));
}

} // namespace Engine
