#pragma once
// Args: a boxed argument array for loosely typed messages (event payloads, reflection calls).
// Get<T>(i, fallback) never throws: an index out of range or a value of another type logs one error line naming
// the index and both types, and returns the fallback. TryGet<T>(i) logs the same way and returns nothing, for a
// listener that must not act on a payload of the wrong type. The only conversions accepted are lossless and obvious:
// a signed integer stored and a wider signed integer requested, an unsigned one stored and a wider unsigned one
// requested, and float stored with double requested. String literals are stored as std::string, so
// Get<std::string> reads them.
#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{

class Args
{
public:
    Args() = default;

    template <class... T>
    requires(sizeof...(T) > 0 &&
             !(sizeof...(T) == 1 && (std::is_same_v<std::decay_t<T>, Args> && ...))) explicit Args(T&&... values)
    {
        m_Values.reserve(sizeof...(T));
        (Add(std::forward<T>(values)), ...);
    }

    template <class T>
    void Add(T&& value)
    {
        m_Values.push_back(Box(std::forward<T>(value)));
    }

    std::size_t Count() const { return m_Values.size(); }
    bool empty() const { return m_Values.empty(); }
    const std::any& Raw(std::size_t index) const { return m_Values.at(index); }

    template <class T>
    bool Is(std::size_t index) const
    {
        return index < m_Values.size() && m_Values[index].type() == typeid(T);
    }

    template <class T>
    T Get(std::size_t index, T fallback = T{}) const
    {
        std::optional<T> value = TryGet<T>(index);
        return value ? *std::move(value) : fallback;
    }

    template <class T>
    std::optional<T> TryGet(std::size_t index) const
    {
        if (index >= m_Values.size())
        {
            LogOutOfRange(index, typeid(T));
            return std::nullopt;
        }
        const std::any& value = m_Values[index];
        if (const T* exact = std::any_cast<T>(&value))
            return *exact;
        if (auto widened = Widen<T>(value))
            return widened;
        LogMismatch(index, value.type(), typeid(T));
        return std::nullopt;
    }

private:
    template <class T>
    static std::any Box(T&& value)
    {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
        {
            const char* text = value;
            return std::string(text ? text : "");
        }
        else
            return std::any(std::forward<T>(value));
    }

    template <class Wide, class... Narrow>
    static std::optional<Wide> WidenFrom(const std::any& value)
    {
        std::optional<Wide> out;
        (void)((value.type() == typeid(Narrow) && sizeof(Narrow) <= sizeof(Wide) &&
                (out = static_cast<Wide>(std::any_cast<Narrow>(value)), true)) ||
               ...);
        return out;
    }

    template <class T>
    static std::optional<T> Widen([[maybe_unused]] const std::any& value)
    {
        if constexpr (std::is_same_v<T, bool> || !std::is_arithmetic_v<T>)
            return std::nullopt;
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return WidenFrom<T, signed char, short, int, long, long long>(value);
        else if constexpr (std::is_integral_v<T>)
            return WidenFrom<T, unsigned char, unsigned short, unsigned int, unsigned long, unsigned long long>(value);
        else if constexpr (std::is_same_v<T, double>)
            return WidenFrom<T, float>(value);
        else
            return std::nullopt;
    }

    void LogOutOfRange(std::size_t index, const std::type_info& requested) const;
    void LogMismatch(std::size_t index, const std::type_info& stored, const std::type_info& requested) const;

    std::vector<std::any> m_Values;
};

} // namespace Engine
