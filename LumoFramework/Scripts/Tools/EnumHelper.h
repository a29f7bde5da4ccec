#pragma once
// Random values of an enumeration. C++ cannot list an enum's values at run time, so the enum must be declared
// with ENGINE_ENUM, whose name table is the list drawn from; exclusions are compared by name.
//
// Decisions:
// - Each call seeds a new generator from std::random_device, so draws are not reproducible. Drawing among the
//   allowed values (a shuffle for several) has the distribution of redrawing until a value is allowed.
// - Exclusions that leave too few values throw std::invalid_argument instead of drawing forever.
#include "Engine/Reflection/Reflect.h"

#include <algorithm>
#include <optional>
#include <random>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Lumo
{

class EnumHelper
{
public:
    template <Engine::NamedEnum T>
    static T GetRandomEnum()
    {
        return GetRandomEnum<T>(std::vector<T>{});
    }

    template <Engine::NamedEnum T>
    static T GetRandomEnum(const std::vector<T>& except)
    {
        std::optional<std::vector<T>> values = GetRandomEnumByCount<T>(1, except);
        if (!values)
            throw std::invalid_argument("GetRandomEnum: the enum has no values");
        return values->front();
    }

    template <Engine::NamedEnum T>
    static T GetRandomEnum(T except)
    {
        return GetRandomEnum<T>(std::vector<T>{except});
    }

    // Nothing when T has fewer than `count` values; otherwise `count` distinct values in random order.
    template <Engine::NamedEnum T>
    static std::optional<std::vector<T>> GetRandomEnumByCount(int count, const std::vector<T>& except)
    {
        constexpr auto names = EngineEnumNames(static_cast<T*>(nullptr));
        if (static_cast<int>(names.size()) < count)
            return std::nullopt;
        std::vector<std::string_view> excluded;
        for (T value : except)
            excluded.push_back(NameOf(value));
        std::vector<T> allowed;
        for (const auto& [name, value] : names)
        {
            if (std::find(excluded.begin(), excluded.end(), name) == excluded.end())
                allowed.push_back(value);
        }
        if (static_cast<int>(allowed.size()) < count)
            throw std::invalid_argument("GetRandomEnumByCount: the exclusions leave too few values");
        std::mt19937 generator(std::random_device{}());
        std::shuffle(allowed.begin(), allowed.end(), generator);
        allowed.resize(static_cast<std::size_t>(std::max(count, 0)));
        return allowed;
    }

private:
    template <Engine::NamedEnum T>
    static std::string_view NameOf(T value)
    {
        for (const auto& [name, named] : EngineEnumNames(static_cast<T*>(nullptr)))
        {
            if (named == value)
                return name;
        }
        return {};
    }
};

} // namespace Lumo
