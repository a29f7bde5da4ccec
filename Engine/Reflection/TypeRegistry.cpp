/*
 * Keeps component types in one table with two indexes, by name and by C++ type, that hold
 * positions in it. Add updates all three or none, and entries are never removed, so a pointer from
 * either Find stays valid while more types are registered.
 */
#include "Engine/Reflection/TypeRegistry.h"

#include "Engine/Core/Debug.h"

#include <deque>
#include <map>
#include <unordered_map>

namespace Engine
{

namespace
{

struct Registry
{
    std::deque<ComponentType> types; // stable addresses
    std::map<std::string, std::size_t, std::less<>> byName;
    std::unordered_map<std::type_index, std::size_t> byType;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

void TypeRegistry::Add(ComponentType type)
{
    Registry& registry = TheRegistry();
    // Tested before the name, so registering a type twice is silent and not reported as a name
    // clash.
    if (registry.byType.contains(type.type))
        return;
    if (registry.byName.contains(type.name))
    {
        Debug::LogError("TypeRegistry: the component type name '" + type.name +
                        "' is already taken by another type; not registered");
        return;
    }
    registry.byName.emplace(type.name, registry.types.size());
    registry.byType.emplace(type.type, registry.types.size());
    // Pushed last: both indexes use the size before the push as the new position, 0 for the first
    // type.
    registry.types.push_back(std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name)
{
    Registry& registry = TheRegistry();
    auto found = registry.byName.find(name);
    return found == registry.byName.end() ? nullptr : &registry.types[found->second];
}

const ComponentType* TypeRegistry::Find(const std::type_info& type)
{
    Registry& registry = TheRegistry();
    auto found = registry.byType.find(type);
    return found == registry.byType.end() ? nullptr : &registry.types[found->second];
}

int TypeRegistry::count()
{
    return static_cast<int>(TheRegistry().types.size());
}

} // namespace Engine
