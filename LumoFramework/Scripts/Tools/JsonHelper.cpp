/*
 * Keeps the table of registered record types and turns JSON text into objects or generic values.
 * Registration files an entry under its type and maps its name to that type; lookups by either key
 * hand out pointers into the same table. Conversions parse first, then let the entry's create
 * function build the record. Standard exceptions raised on the way are caught at the ToObject
 * boundary and logged.
 */
#include "LumoFramework/Scripts/Tools/JsonHelper.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/JsonLimits.h"

#include <cstdlib>
#include <cxxabi.h>
#include <mutex>

namespace Lumo
{

namespace
{

struct RegistryState
{
    std::shared_mutex mutex;
    // Entries never move once added (node-based map), so returned pointers stay valid.
    std::map<std::type_index, JsonTypeRegistry::Entry> byType;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, std::type_index, std::less<>> byName;
};

RegistryState& Registry()
{
    // Built on first use, so registrations run by static initialisers in other translation units
    // find a constructed table.
    static RegistryState state;
    return state;
}

} // namespace

void JsonTypeRegistry::Add(Entry entry)
{
    RegistryState& registry = Registry();
    std::unique_lock lock(registry.mutex);
    // Copied out first because entry is moved from below, while type is still needed for the name
    // index.
    const std::type_index type = entry.type;
    auto existing = registry.byType.find(type);
    if (existing != registry.byType.end())
    {
        // The old name must go before the entry holding it is overwritten, or it would still lead
        // to this type.
        registry.byName.erase(existing->second.name);
        existing->second = std::move(entry);
    }
    else
        existing = registry.byType.emplace(type, std::move(entry)).first;
    registry.byName.insert_or_assign(existing->second.name, type);
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByType(std::type_index type)
{
    RegistryState& registry = Registry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : &it->second;
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByName(std::string_view name)
{
    RegistryState& registry = Registry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.byName.find(name);
    if (it == registry.byName.end())
        return nullptr;
    // Both lookups share one lock; at() finds the type because Add stores it before the name.
    return &registry.byType.at(it->second);
}

namespace JsonDetail
{

std::string Demangle(const char* name)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free; on failure the mangled name is
    // returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

std::string TypeName(const std::type_info& type)
{
    return Demangle(type.name());
}

void LogWriteError(const std::exception& e)
{
    Engine::Debug::LogError("to json error:" + TypeName(typeid(e)) + ": " + e.what());
}

void LogReadError(const std::exception& e)
{
    Engine::Debug::LogError(std::string("json to obj error :") + e.what() + " ");
}

ordered_json Parse(std::string_view json)
{
    if (!Engine::JsonLimits::DepthWithin(json))
        throw JsonConversionError("The JSON text nests deeper than " + std::to_string(Engine::JsonLimits::kMaxDepth) +
                                  " levels.");
    return ordered_json::parse(json.begin(), json.end());
}

} // namespace JsonDetail

std::shared_ptr<void> JsonHelper::ToObject(std::string_view json, std::type_index type)
{
    try
    {
        const JsonTypeRegistry::Entry* entry = JsonTypeRegistry::FindByType(type);
        if (!entry)
            throw JsonConversionError("Type " + JsonDetail::Demangle(type.name()) +
                                      " is not a registered record type.");
        const ordered_json parsed = JsonDetail::Parse(json);
        // JSON null gives a null pointer without an error line.
        if (parsed.is_null())
            return nullptr;
        return entry->create(parsed);
    }
    catch (const std::exception& e)
    {
        JsonDetail::LogReadError(e);
        return nullptr;
    }
}

std::optional<ordered_json> JsonHelper::ToObject(std::string_view json)
{
    try
    {
        // Here the text null succeeds, giving an engaged optional that holds a JSON null.
        return JsonDetail::Parse(json);
    }
    catch (const std::exception& e)
    {
        JsonDetail::LogReadError(e);
        return std::nullopt;
    }
}

} // namespace Lumo
