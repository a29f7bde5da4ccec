#pragma once
// Small list utilities.
//
// Decisions:
// - DeepClone copies by value: C++ values copy deeply, and element types that would share state (raw or shared
//   pointers) are refused at compile time, where a non-serialisable type would otherwise fail at run time.
#include "Engine/Events/Args.h"
#include "LumoFramework/Scripts/Tools/RandomHelper.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace Lumo
{

template <typename T>
concept DeepCopyable = std::is_copy_constructible_v<T> && !std::is_pointer_v<T> && !requires(T t)
{
    t.get();
    t.use_count();
};

class ListHelper
{
public:
    // The default of T for an empty list.
    template <typename T>
    static T Random(const std::vector<T>& list)
    {
        if (list.empty())
            return T{};
        return list[static_cast<std::size_t>(RandomHelper::Range(0, static_cast<int>(list.size())))];
    }

    // Nothing for nothing.
    template <DeepCopyable T>
    static std::optional<std::vector<T>> DeepClone(const std::vector<T>* list)
    {
        if (!list)
            return std::nullopt;
        return *list;
    }

    // The element when the index lies inside the array and it holds a T; otherwise the default of T.
    template <typename T>
    static T TryGet(const Engine::Args& array, int index)
    {
        if (index < 0 || !array.Is<T>(static_cast<std::size_t>(index)))
            return T{};
        return array.Get<T>(static_cast<std::size_t>(index));
    }
};

} // namespace Lumo
