#pragma once
// The single gateway between records and JSON text. Every failure becomes one line on the engine's error log and an
// empty result; no exception ever reaches a caller.
//
// How a type takes part (C++ has no reflection, so records declare their fields):
// - A record lists its members once in its body: `LUMO_JSON_FIELDS(key, data)`; a derived record lists its base
//   first: `LUMO_JSON_FIELDS_DERIVED(BaseRecord, extra)`. Both are the engine's field visitor, so a struct declared
//   with ENGINE_STRUCT is a record too. Members are written in that order (ordered_json), so a round trip keeps
//   member order; text members that match no field are ignored, absent fields keep their values.
// - Member types: bool, integers (range-checked), float, double, std::string, enums (as integers), records,
//   std::optional, std::vector, std::map / std::unordered_map with string keys, IntMap (an object whose member
//   names are decimal ints, read strictly: an optional "-" and digits within int range), std::shared_ptr to a
//   record (null is written as null), nlohmann::ordered_json, and any type nlohmann itself converts.
// - Polymorphism goes through std::shared_ptr<Base>. A member whose run-time type differs from its declared type is
//   written with a leading "$type" naming the concrete type; the top-level value never carries one. Such types must
//   be registered: `JsonTypeRegistry::Register<Derived, Base...>("Full.Name, Module")` lists the declared types it
//   may be read as. Reading honours a "$type" only when it names a registered record assignable to the member's
//   declared type; any other name fails the read like malformed text.
// - A shared_ptr graph that refers back to itself fails the write ("to json error:").
// The registry is a type table filled at start-up; it is read under a shared lock so any thread may convert.
#include "Engine/Reflection/Reflect.h"
#include "LumoFramework/Scripts/Tools/IntMap.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Lumo
{

using ordered_json = nlohmann::ordered_json;

// The engine's field visitor (Reflect.h), so a type declared with ENGINE_STRUCT is a record as it stands.
#define LUMO_JSON_FIELDS(...) ENGINE_REFLECT_VISITOR(, __VA_ARGS__)
#define LUMO_JSON_FIELDS_DERIVED(Base, ...)                                                                            \
    ENGINE_REFLECT_VISITOR(Base::EngineVisitFields(visitor, ::Engine::detail::AsBase<Base>(selves)...);, __VA_ARGS__)

// A conversion failure inside the helper; its text is what the error lines carry.
class JsonConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonDetail
{

// Shared_ptr targets on the path from the root to the value being written.
struct WriteContext
{
    std::vector<const void*> path;
};

template <typename T>
concept Record = requires(T& value, void (*visitor)(const char*, const int&))
{
    T::EngineVisitFields(visitor, value);
};

template <typename T>
struct IsVector : std::false_type
{
};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type
{
};

template <typename T>
struct IsStringMap : std::false_type
{
};
template <typename V, typename C, typename A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type
{
};
template <typename V, typename H, typename E, typename A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type
{
};

template <typename T>
struct IsIntMap : std::false_type
{
};
template <typename V>
struct IsIntMap<IntMap<V>> : std::true_type
{
};

// The int a member name spells, or an error naming it.
inline int ParseIntKey(const std::string& name)
{
    int key = 0;
    const char* first = name.data();
    const char* last = first + name.size();
    auto [end, error] = std::from_chars(first, last, key);
    if (name.empty() || error != std::errc() || end != last)
        throw JsonConversionError("Member name '" + name + "' is not an int key.");
    return key;
}

template <typename T>
struct IsOptional : std::false_type
{
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

template <typename T>
struct IsSharedPtr : std::false_type
{
};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
};

std::string Demangle(const char* name);
std::string TypeName(const std::type_info& type);

template <typename T>
void Write(const T& value, ordered_json& out, WriteContext& context);
template <typename T>
void Read(const ordered_json& in, T& value);

template <typename T>
void WriteFields(const T& record, ordered_json& out, WriteContext& context)
{
    if (!out.is_object())
        out = ordered_json::object();
    auto visitor = [&](const char* name, const auto& member) { Write(member, out[name], context); };
    T::EngineVisitFields(visitor, record);
}

template <typename T>
void ReadFields(const ordered_json& in, T& record)
{
    if (!in.is_object())
        throw JsonConversionError("Cannot deserialize the JSON " + std::string(in.type_name()) + " into the record " +
                                  TypeName(typeid(T)) + ".");
    auto visitor = [&](const char* name, auto& member)
    {
        auto it = in.find(name);
        if (it != in.end())
            Read(*it, member);
    };
    T::EngineVisitFields(visitor, record);
}

} // namespace JsonDetail

class JsonTypeRegistry
{
public:
    struct Entry
    {
        std::string name;
        std::type_index type;
        // Writes the fields of an object whose most-derived address is given.
        std::function<void(const void*, ordered_json&, JsonDetail::WriteContext&)> write;
        // Builds the record from JSON and stores it into a std::shared_ptr<Declared>, keyed by Declared.
        std::map<std::type_index, std::function<void(const ordered_json&, void*)>> readAs;
        std::function<std::shared_ptr<void>(const ordered_json&)> create;
    };

    // Registers T under `name` (a full type name, a comma and a module name), readable as T and each of Bases.
    template <typename T, typename... Bases>
    static void Register(std::string name)
    {
        static_assert(JsonDetail::Record<T>, "registered types declare their fields with LUMO_JSON_FIELDS");
        static_assert((std::is_base_of_v<Bases, T> && ...), "a registered type is readable only as its bases");
        Entry entry{std::move(name),
                    std::type_index(typeid(T)),
                    [](const void* object, ordered_json& out, JsonDetail::WriteContext& context)
                    { JsonDetail::WriteFields(*static_cast<const T*>(object), out, context); },
                    {},
                    [](const ordered_json& in) -> std::shared_ptr<void>
                    {
                        auto record = std::make_shared<T>();
                        JsonDetail::Read(in, *record);
                        return record;
                    }};
        AddReader<T, T>(entry);
        (AddReader<T, Bases>(entry), ...);
        Add(std::move(entry));
    }

    static const Entry* FindByType(std::type_index type);
    static const Entry* FindByName(std::string_view name);

private:
    template <typename T, typename Declared>
    static void AddReader(Entry& entry)
    {
        entry.readAs[std::type_index(typeid(Declared))] = [](const ordered_json& in, void* out)
        {
            auto record = std::make_shared<T>();
            JsonDetail::ReadFields(in, *record);
            *static_cast<std::shared_ptr<Declared>*>(out) = std::move(record);
        };
    }

    static void Add(Entry entry);
};

namespace JsonDetail
{

constexpr const char* kTypeMember = "$type";

// The registered entry of the object's run-time type when that differs from T, else null.
template <typename T>
const JsonTypeRegistry::Entry* DynamicEntry(const T& value)
{
    if constexpr (std::is_polymorphic_v<T>)
    {
        const std::type_info& dynamic = typeid(value);
        if (dynamic != typeid(T))
        {
            const JsonTypeRegistry::Entry* entry = JsonTypeRegistry::FindByType(std::type_index(dynamic));
            if (!entry)
                throw JsonConversionError("Type " + TypeName(dynamic) + " is not registered for JSON.");
            return entry;
        }
    }
    return nullptr;
}

template <typename T>
void WritePointee(const std::shared_ptr<T>& pointer, ordered_json& out, WriteContext& context)
{
    const void* address = pointer.get();
    if constexpr (std::is_polymorphic_v<T>)
        address = dynamic_cast<const void*>(pointer.get());
    for (const void* onPath : context.path)
    {
        if (onPath == address)
            throw JsonConversionError("Self referencing loop detected with type " + TypeName(typeid(*pointer)) + ".");
    }
    context.path.push_back(address);
    if (const JsonTypeRegistry::Entry* entry = DynamicEntry(*pointer))
    {
        out = ordered_json::object();
        out[kTypeMember] = entry->name;
        entry->write(address, out, context);
    }
    else
        Write(*pointer, out, context);
    context.path.pop_back();
}

template <typename T>
void Write(const T& value, ordered_json& out, WriteContext& context)
{
    if constexpr (std::is_same_v<T, ordered_json>)
        out = value;
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
        out = value;
    else if constexpr (std::is_enum_v<T>)
        out = static_cast<std::underlying_type_t<T>>(value);
    else if constexpr (IsOptional<T>::value)
    {
        if (value)
            Write(*value, out, context);
        else
            out = nullptr;
    }
    else if constexpr (IsSharedPtr<T>::value)
    {
        if (value)
            WritePointee(value, out, context);
        else
            out = nullptr;
    }
    else if constexpr (IsVector<T>::value)
    {
        out = ordered_json::array();
        for (const auto& element : value)
            Write(element, out.emplace_back(), context);
    }
    else if constexpr (IsStringMap<T>::value)
    {
        out = ordered_json::object();
        for (const auto& [key, element] : value)
            Write(element, out[key], context);
    }
    else if constexpr (IsIntMap<T>::value)
    {
        out = ordered_json::object();
        for (const auto& [key, element] : value)
            Write(element, out[std::to_string(key)], context);
    }
    else if constexpr (Record<T>)
        WriteFields(value, out, context);
    else
        out = value;
}

template <typename T>
void ReadInteger(const ordered_json& in, T& value)
{
    if (in.is_number_unsigned())
    {
        const auto number = in.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            throw JsonConversionError("JSON integer " + in.dump() + " is too large for " + TypeName(typeid(T)) + ".");
        value = static_cast<T>(number);
    }
    else if (in.is_number_integer())
    {
        const auto number = in.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>)
        {
            if (number < 0)
                throw JsonConversionError("JSON integer " + in.dump() + " is out of range for " + TypeName(typeid(T)) +
                                          ".");
        }
        else if (number < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                 number > static_cast<int64_t>(std::numeric_limits<T>::max()))
            throw JsonConversionError("JSON integer " + in.dump() + " is out of range for " + TypeName(typeid(T)) +
                                      ".");
        value = static_cast<T>(number);
    }
    else
        throw JsonConversionError("Expected an integer, found JSON " + std::string(in.type_name()) + " " + in.dump() +
                                  ".");
}

template <typename T>
void ReadPointee(const ordered_json& in, std::shared_ptr<T>& value)
{
    if (in.is_object())
    {
        auto typeName = in.find(kTypeMember);
        if (typeName != in.end())
        {
            if (!typeName->is_string())
                throw JsonConversionError("The \"$type\" member is not a text.");
            const JsonTypeRegistry::Entry* entry = JsonTypeRegistry::FindByName(typeName->get<std::string>());
            if (!entry)
                throw JsonConversionError("Type specified in JSON '" + typeName->get<std::string>() +
                                          "' is not a known record type.");
            auto reader = entry->readAs.find(std::type_index(typeid(T)));
            if (reader == entry->readAs.end())
                throw JsonConversionError("Type specified in JSON '" + entry->name + "' is not compatible with " +
                                          TypeName(typeid(T)) + ".");
            reader->second(in, &value);
            return;
        }
    }
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        throw JsonConversionError("Could not create an instance of " + TypeName(typeid(T)) +
                                  " without a \"$type\" member.");
    else
    {
        auto record = std::make_shared<T>();
        Read(in, *record);
        value = std::move(record);
    }
}

template <typename T>
void Read(const ordered_json& in, T& value)
{
    if constexpr (std::is_same_v<T, ordered_json>)
        value = in;
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!in.is_boolean())
            throw JsonConversionError("Expected a boolean, found JSON " + std::string(in.type_name()) + ".");
        value = in.get<bool>();
    }
    else if constexpr (std::is_integral_v<T>)
        ReadInteger(in, value);
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!in.is_number())
            throw JsonConversionError("Expected a number, found JSON " + std::string(in.type_name()) + ".");
        if (std::fabs(in.get<double>()) > std::numeric_limits<T>::max())
            throw JsonConversionError("JSON number " + in.dump() + " is too large for " + TypeName(typeid(T)) + ".");
        value = in.get<T>();
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (in.is_null())
            value.clear();
        else if (!in.is_string())
            throw JsonConversionError("Expected a text, found JSON " + std::string(in.type_name()) + ".");
        else
            value = in.get<std::string>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        std::underlying_type_t<T> number{};
        ReadInteger(in, number);
        value = static_cast<T>(number);
    }
    else if constexpr (IsOptional<T>::value)
    {
        if (in.is_null())
            value.reset();
        else
        {
            typename T::value_type inner{};
            Read(in, inner);
            value = std::move(inner);
        }
    }
    else if constexpr (IsSharedPtr<T>::value)
    {
        if (in.is_null())
            value.reset();
        else
            ReadPointee(in, value);
    }
    else if constexpr (IsVector<T>::value)
    {
        value.clear();
        if (in.is_null())
            return;
        if (!in.is_array())
            throw JsonConversionError("Expected an array, found JSON " + std::string(in.type_name()) + ".");
        for (const auto& element : in)
            Read(element, value.emplace_back());
    }
    else if constexpr (IsStringMap<T>::value)
    {
        value.clear();
        if (in.is_null())
            return;
        if (!in.is_object())
            throw JsonConversionError("Expected an object, found JSON " + std::string(in.type_name()) + ".");
        for (const auto& [key, element] : in.items())
            Read(element, value[key]);
    }
    else if constexpr (IsIntMap<T>::value)
    {
        value.clear();
        if (in.is_null())
            return;
        if (!in.is_object())
            throw JsonConversionError("Expected an object, found JSON " + std::string(in.type_name()) + ".");
        for (const auto& [key, element] : in.items())
            Read(element, value[ParseIntKey(key)]);
    }
    else if constexpr (Record<T>)
    {
        auto typeName = in.is_object() ? in.find(kTypeMember) : in.end();
        if (in.is_object() && typeName != in.end())
        {
            const JsonTypeRegistry::Entry* entry =
                typeName->is_string() ? JsonTypeRegistry::FindByName(typeName->get<std::string>()) : nullptr;
            if (!entry || entry->type != std::type_index(typeid(T)))
                throw JsonConversionError("Type specified in JSON '" + typeName->dump() + "' is not " +
                                          TypeName(typeid(T)) + ".");
        }
        ReadFields(in, value);
    }
    else
        in.get_to(value);
}

// Logs "to json error:" + the exception's type and text.
void LogWriteError(const std::exception& e);
// Logs "json to obj error :" + the exception's text + " ".
void LogReadError(const std::exception& e);
ordered_json Parse(std::string_view json);

} // namespace JsonDetail

class JsonHelper
{
public:
    // The compact JSON text of `obj`; "" after an error line on failure.
    template <typename T>
    static std::string ToJson(const T& obj)
    {
        try
        {
            ordered_json out;
            JsonDetail::WriteContext context;
            if (const JsonTypeRegistry::Entry* entry = JsonDetail::DynamicEntry(obj))
                entry->write(DynamicAddress(obj), out, context);
            else
                JsonDetail::Write(obj, out, context);
            return out.dump();
        }
        catch (const std::exception& e)
        {
            JsonDetail::LogWriteError(e);
            return "";
        }
    }

    // A new T built from the text; nullopt (the "null" of the caller) after an error line on failure, and for
    // the JSON text null.
    template <typename T>
    static std::optional<T> ToObject(std::string_view json)
    {
        try
        {
            const ordered_json parsed = JsonDetail::Parse(json);
            if (parsed.is_null())
                return std::nullopt;
            T value{};
            JsonDetail::Read(parsed, value);
            return value;
        }
        catch (const std::exception& e)
        {
            JsonDetail::LogReadError(e);
            return std::nullopt;
        }
    }

    // An object of the registered record type `type`; null after an error line on failure.
    static std::shared_ptr<void> ToObject(std::string_view json, std::type_index type);

    // The generic JSON value; "$type" members stay ordinary members. Nullopt after an error line on failure.
    static std::optional<ordered_json> ToObject(std::string_view json);

private:
    template <typename T>
    static const void* DynamicAddress(const T& obj)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(&obj);
        else
            return &obj;
    }
};

} // namespace Lumo
