#pragma once
// The text form of a value written to the log or into a message: strings as they are, bools as "True" / "False",
// numbers in their shortest round-trip form, exceptions by what(), enums by name when the enum offers an
// `EnumName(value)` function found by argument-dependent lookup (else by their integer value), and anything else
// that fmt can format.
#include <exception>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lumo
{

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e)
{
    {
        EnumName(e)
        } -> std::convertible_to<std::string_view>;
};

template <typename T>
std::string ToLogText(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_pointer_v<T> && std::is_convertible_v<T, const char*>)
        return value ? std::string(value) : std::string();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (NamedEnum<T>)
        return std::string(EnumName(value));
    else if constexpr (std::is_enum_v<T>)
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_base_of_v<std::exception, T>)
        return value.what();
    else
        return fmt::format("{}", value);
}

} // namespace Lumo
