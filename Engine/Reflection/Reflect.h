#pragma once
// Field declarations for serialised types. Only macros and tiny traits live here, so every component header can
// include it cheaply; reading (FieldReader.h), copying (FieldCopier.h) and registration (TypeRegistry.h) are
// separate.
//
//   class Tile : public MonoBehaviour { ENGINE_COMPONENT(Tile, icon, shadow, points) ... };
//   class Glow : public Tile { ENGINE_COMPONENT_DERIVED(Glow, Tile, strength) ... };   // Tile's fields first
//   struct Slot { ENGINE_STRUCT(Slot, row, column) int row = 0; int column = 0; };   // a plain field struct
//   enum class Mode { Simple, Sliced };  ENGINE_ENUM(Mode, Simple, Sliced)            // names usable in templates
//
// The macros generate the type name and one visitor, EngineVisitFields(visitor, selves...), which calls
// visitor("field", selves.field...) for every field: with one object for reading, with a (source, copy) pair
// for Instantiate. The factory is made by TypeRegistry::Register<T>() so abstract bases can declare fields too.
// The field name in templates is the member's name as written. ENGINE_COMPONENT leaves the access at private
// (a class's default); ENGINE_STRUCT leaves it at public (a struct's default).
#include <array>
#include <string_view>
#include <type_traits>
#include <utility>

#define ENGINE_REFLECT_PARENS ()
#define ENGINE_REFLECT_EXPAND(...)                                                                                     \
    ENGINE_REFLECT_EXPAND4(ENGINE_REFLECT_EXPAND4(ENGINE_REFLECT_EXPAND4(ENGINE_REFLECT_EXPAND4(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND4(...)                                                                                    \
    ENGINE_REFLECT_EXPAND3(ENGINE_REFLECT_EXPAND3(ENGINE_REFLECT_EXPAND3(ENGINE_REFLECT_EXPAND3(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND3(...)                                                                                    \
    ENGINE_REFLECT_EXPAND2(ENGINE_REFLECT_EXPAND2(ENGINE_REFLECT_EXPAND2(ENGINE_REFLECT_EXPAND2(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND2(...)                                                                                    \
    ENGINE_REFLECT_EXPAND1(ENGINE_REFLECT_EXPAND1(ENGINE_REFLECT_EXPAND1(ENGINE_REFLECT_EXPAND1(__VA_ARGS__))))
#define ENGINE_REFLECT_EXPAND1(...) __VA_ARGS__
// Applies macro(x) to every argument (up to 256).
#define ENGINE_REFLECT_FOR_EACH(macro, ...)                                                                            \
    __VA_OPT__(ENGINE_REFLECT_EXPAND(ENGINE_REFLECT_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_REFLECT_FOR_EACH_STEP(macro, first, ...)                                                                \
    macro(first) __VA_OPT__(ENGINE_REFLECT_FOR_EACH_AGAIN ENGINE_REFLECT_PARENS(macro, __VA_ARGS__))
#define ENGINE_REFLECT_FOR_EACH_AGAIN() ENGINE_REFLECT_FOR_EACH_STEP

#define ENGINE_REFLECT_VISIT_FIELD(field) visitor(#field, selves.field...);
#define ENGINE_REFLECT_ENUM_NAME(value) std::pair<std::string_view, EngineEnum>{#value, EngineEnum::value},

#define ENGINE_REFLECT_COMMON(Type, ...)                                                                               \
public:                                                                                                                \
    using EngineReflectedType = Type;                                                                                  \
    static constexpr std::string_view EngineTypeName()                                                                 \
    {                                                                                                                  \
        return #Type;                                                                                                  \
    }

#define ENGINE_REFLECT_VISITOR(BaseVisit, ...)                                                                         \
    template <class EngineVisitor, class... EngineSelf>                                                                \
    static void EngineVisitFields(EngineVisitor& visitor, EngineSelf&... selves)                                       \
    {                                                                                                                  \
        (void)visitor;                                                                                                 \
        ((void)selves, ...);                                                                                           \
        BaseVisit ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_VISIT_FIELD, __VA_ARGS__)                                     \
    }

#define ENGINE_COMPONENT(Type, ...)                                                                                    \
    ENGINE_REFLECT_COMMON(Type)                                                                                        \
    ENGINE_REFLECT_VISITOR(, __VA_ARGS__)                                                                              \
private:

#define ENGINE_COMPONENT_DERIVED(Type, Base, ...)                                                                      \
    ENGINE_REFLECT_COMMON(Type)                                                                                        \
    ENGINE_REFLECT_VISITOR(Base::EngineVisitFields(visitor, ::Engine::detail::AsBase<Base>(selves)...);, __VA_ARGS__)  \
private:

#define ENGINE_STRUCT(Type, ...)                                                                                       \
    ENGINE_REFLECT_COMMON(Type)                                                                                        \
    ENGINE_REFLECT_VISITOR(, __VA_ARGS__)

// At namespace scope, in the enum's namespace (nested enums: the enclosing class's namespace, qualified name).
#define ENGINE_ENUM(Enum, ...)                                                                                         \
    constexpr auto EngineEnumNames(Enum*)                                                                              \
    {                                                                                                                  \
        using EngineEnum = Enum;                                                                                       \
        return std::array{ENGINE_REFLECT_FOR_EACH(ENGINE_REFLECT_ENUM_NAME, __VA_ARGS__)};                             \
    }

namespace Engine::detail
{

// Keeps the constness of `self`, so one visitor serves both the read-only source and the written copy.
template <class Base, class Self>
auto& AsBase(Self& self)
{
    if constexpr (std::is_const_v<Self>)
        return static_cast<const Base&>(self);
    else
        return static_cast<Base&>(self);
}

} // namespace Engine::detail

namespace Engine
{

// A type with ENGINE_COMPONENT / ENGINE_STRUCT fields.
template <class T>
concept Reflected = requires
{
    typename T::EngineReflectedType;
};

// An enum declared with ENGINE_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EngineEnumNames(static_cast<E*>(nullptr));
};

} // namespace Engine
