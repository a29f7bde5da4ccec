#pragma once
// Number texts of saved values, independent of the device's locale: integers in decimal, floats and doubles in
// their shortest form that reads back to the same value ("0.85", "1e+20", "inf", "nan"). Parsing accepts
// exactly what ToText writes, with surrounding white space and a leading "+" allowed; anything else (a decimal
// comma, trailing text, a value out of range) gives nullopt.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Lumo
{

class InvariantNumber
{
public:
    template <class T>
    static std::string ToText(T value)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        char buffer[64];
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }

    template <class T>
    static std::optional<T> Parse(std::string_view text)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        while (!text.empty() && IsSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && IsSpace(text.back()))
            text.remove_suffix(1);
        if (text.size() > 1 && text.front() == '+' && text[1] != '-')
            text.remove_prefix(1);
        if (text.empty())
            return std::nullopt;
        T value{};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return value;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
};

} // namespace Lumo
