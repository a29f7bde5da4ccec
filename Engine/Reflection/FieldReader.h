#pragma once
// Reads template JSON into reflected fields.
// Value forms: bool; integers (range-checked); float/double; string; enums as an integer or, for ENGINE_ENUM
// types, a value name; Vector2/3/4, Quaternion ([x, y, z, w]) and Rect ([x, y, width, height]) as number arrays;
// Color as [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"; a list as an array; a struct as an object;
// Ref<T> as null, {"ref": "Path/From/Root", "type": "Image"} (a node of the same template, relative to its root,
// "" for the root itself; "type" picks the component by registered name, otherwise the first one that is a T) or
// {"asset": "name"} (through the template's AssetResolver; a component type takes that component of a template
// object); a Ref<Sprite> also takes {"asset": "atlas", "sprite": "name"}, one sprite of a sprite atlas.
// A value that does not fit logs one error line naming the template, node, component and field, and leaves the
// field as it was (its default); a list keeps its good elements and defaults the bad ones. Unknown keys log a
// warning. Sizes are bounded: strings up to kMaxStringBytes, lists up to kMaxListElements.
// Extra field types (e.g. AnimationCurve) specialise FieldTraits<T> with
//   static bool Read(const Json& json, T& out, FieldReadContext& context);   // log with context.Fail
// and are copied by assignment.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Math/Vector4.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Resources/AssetType.h"

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

using Json = nlohmann::json;

class FieldReadContext;

template <class T>
struct FieldTraits
{
};

template <class T>
concept HasFieldTraits = requires(const Json& json, T& out, FieldReadContext& context)
{
    {
        FieldTraits<T>::Read(json, out, context)
        } -> std::same_as<bool>;
};

// Where values are read from: the template being built, for log lines, references and assets.
class FieldReadContext
{
public:
    static constexpr std::size_t kMaxStringBytes = 1 << 20;
    static constexpr std::size_t kMaxListElements = 1 << 16;

    FieldReadContext(std::string source, GameObject* root, AssetResolver resolver);

    // Logs "<source>: node '<node>', <Component>.<field>[i]: <message>" as an error; always returns false.
    bool Fail(std::string_view message);
    void Warn(std::string_view message);
    int problemCount() const { return m_Problems; }

    void SetNode(std::string path) { m_Node = std::move(path); }
    void SetComponent(std::string type) { m_Component = std::move(type); }

    // Nested field or list element, for log lines.
    class Scope
    {
    public:
        Scope(FieldReadContext& context, std::string_view field);
        Scope(FieldReadContext& context, std::size_t index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReadContext& m_Context;
    };

    GameObject* root() const { return m_Root; }
    void SetRoot(GameObject* root) { m_Root = root; }
    // A node by path relative to the root ("" is the root); nullptr when there is none.
    GameObject* FindNode(std::string_view path) const;
    Object* ResolveAsset(const std::string& name, const AssetType& type);

private:
    std::string Location() const;

    std::string m_Source;
    GameObject* m_Root;
    AssetResolver m_Resolver;
    std::string m_Node;
    std::string m_Component;
    std::vector<std::string> m_Path;
    int m_Problems = 0;
};

namespace detail
{

template <class T>
struct RefTarget
{
};
template <class T>
struct RefTarget<Ref<T>>
{
    using Type = T;
};
template <class T>
concept IsRef = requires
{
    typename RefTarget<T>::Type;
};

template <class T>
struct ListElement
{
};
template <class T, class A>
struct ListElement<std::vector<T, A>>
{
    using Type = T;
};
template <class T>
concept IsList = requires
{
    typename ListElement<T>::Type;
};

template <class>
inline constexpr bool kUnsupportedField = false;

enum class RefKind
{
    GameObject,
    Component,
    Asset,
};

template <class T>
constexpr RefKind RefKindOf()
{
    if constexpr (std::is_same_v<T, GameObject>)
        return RefKind::GameObject;
    else if constexpr (std::is_base_of_v<Component, T>)
        return RefKind::Component;
    else
        return RefKind::Asset;
}

// Non-template halves of the readers below.
bool ReadObjectRef(const Json& json, FieldReadContext& context, RefKind kind, const AssetType& type, Object*& out);
bool ReadFloats(const Json& json, float* out, std::size_t count, FieldReadContext& context);
bool ReadColor(const Json& json, Color& out, FieldReadContext& context);
bool ReadText(const Json& json, std::string& out, FieldReadContext& context);
// Warns about keys of `object` that are neither fields nor reserved.
void WarnUnknownKeys(const Json& object, const std::vector<std::string_view>& fields,
                     std::initializer_list<std::string_view> reserved, FieldReadContext& context);

} // namespace detail

template <class T>
bool ReadValue(const Json& json, T& out, FieldReadContext& context);

namespace detail
{
struct JsonFieldVisitor
{
    const Json& json;
    FieldReadContext& context;
    std::vector<std::string_view> names;

    template <class F>
    void operator()(const char* name, F& field)
    {
        names.emplace_back(name);
        auto found = json.find(name);
        if (found == json.end())
            return;
        FieldReadContext::Scope scope(context, name);
        ReadValue(*found, field, context);
    }
};
} // namespace detail

// Reads every field of `object` present in `json` (an object); keys in `reserved` are the caller's own.
template <class T>
bool ReadFields(const Json& json, T& object, FieldReadContext& context,
                std::initializer_list<std::string_view> reserved = {})
{
    if (!json.is_object())
        return context.Fail("expected an object of fields");
    detail::JsonFieldVisitor visitor{json, context, {}};
    T::EngineVisitFields(visitor, object);
    detail::WarnUnknownKeys(json, visitor.names, reserved, context);
    return true;
}

template <class T>
bool ReadValue(const Json& json, T& out, FieldReadContext& context)
{
    if constexpr (HasFieldTraits<T>)
        return FieldTraits<T>::Read(json, out, context);
    else if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
            return context.Fail("expected true or false");
        out = json.get<bool>();
        return true;
    }
    else if constexpr (std::is_integral_v<T>)
    {
        if (!json.is_number_integer())
            return context.Fail("expected an integer");
        bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                              : std::in_range<T>(json.get<std::int64_t>());
        if (!fits)
            return context.Fail("integer out of range");
        out = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                        : static_cast<T>(json.get<std::int64_t>());
        return true;
    }
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (!json.is_number())
            return context.Fail("expected a number");
        double value = json.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<T>::max())
            return context.Fail("number out of range");
        out = static_cast<T>(value);
        return true;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        if constexpr (NamedEnum<T>)
            if (json.is_string())
            {
                for (const auto& [name, value] : EngineEnumNames(static_cast<T*>(nullptr)))
                    if (name == json.get_ref<const std::string&>())
                    {
                        out = value;
                        return true;
                    }
                return context.Fail("unknown value name '" + json.get<std::string>() + "'");
            }
        std::underlying_type_t<T> raw{};
        if (!ReadValue(json, raw, context))
            return false;
        out = static_cast<T>(raw);
        return true;
    }
    else if constexpr (std::is_same_v<T, std::string>)
        return detail::ReadText(json, out, context);
    else if constexpr (detail::IsRef<T>)
    {
        using Target = typename detail::RefTarget<T>::Type;
        Object* found = nullptr;
        if (!detail::ReadObjectRef(json, context, detail::RefKindOf<Target>(), AssetType::Of<Target>(), found))
            return false;
        out = found ? Ref<Target>(static_cast<Target*>(found)) : Ref<Target>();
        return true;
    }
    else if constexpr (detail::IsList<T>)
    {
        using Element = typename detail::ListElement<T>::Type;
        if (!json.is_array())
            return context.Fail("expected a list");
        if (json.size() > FieldReadContext::kMaxListElements)
            return context.Fail("list longer than " + std::to_string(FieldReadContext::kMaxListElements));
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i)
        {
            FieldReadContext::Scope scope(context, i);
            Element element{};
            ReadValue(json[i], element, context);
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    }
    else if constexpr (Reflected<T>)
        return ReadFields(json, out, context);
    else
        static_assert(detail::kUnsupportedField<T>, "field type not supported: specialise Engine::FieldTraits<T>");
}

// Math types written as a JSON array of N numbers, in constructor order.
template <class T, std::size_t N>
struct FloatArrayTraits
{
    static bool Read(const Json& json, T& out, FieldReadContext& context)
    {
        float v[N];
        if (!detail::ReadFloats(json, v, N, context))
            return false;
        out = [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            return T{v[I]...};
        }
        (std::make_index_sequence<N>());
        return true;
    }
};

template <>
struct FieldTraits<Vector2> : FloatArrayTraits<Vector2, 2>
{
};
template <>
struct FieldTraits<Vector3> : FloatArrayTraits<Vector3, 3>
{
};
template <>
struct FieldTraits<Vector4> : FloatArrayTraits<Vector4, 4>
{
};
template <>
struct FieldTraits<Quaternion> : FloatArrayTraits<Quaternion, 4>
{
};
template <>
struct FieldTraits<Rect> : FloatArrayTraits<Rect, 4>
{
};

template <>
struct FieldTraits<Color>
{
    static bool Read(const Json& json, Color& out, FieldReadContext& context)
    {
        return detail::ReadColor(json, out, context);
    }
};

} // namespace Engine
