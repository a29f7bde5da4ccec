#pragma once
// A static pool of empty vectors per element type, for short-lived scratch lists (vertex lists of the UI effects).
// Lists travel by value: a recycled list keeps its storage, so the next Allocate gets that storage back. There is no
// limit; main thread only. World::Reset empties the pool.
#include "Engine/Core/World.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace Lumo
{

template <typename T>
class ListPool
{
public:
    static std::vector<T> Allocate()
    {
        if (s_CacheStack.empty())
            return {};
        std::vector<T> list = std::move(s_CacheStack.back());
        s_CacheStack.pop_back();
        return list;
    }

    static void Recycle(std::vector<T>&& list)
    {
        if (!s_ResetRegistered)
        {
            Engine::World::RegisterReset(std::string("Lumo.ListPool:") + typeid(T).name(),
                                         [] { s_CacheStack.clear(); });
            s_ResetRegistered = true;
        }
        list.clear();
        s_CacheStack.push_back(std::move(list));
    }

private:
    static inline std::vector<std::vector<T>> s_CacheStack;
    static inline bool s_ResetRegistered = false;
};

} // namespace Lumo
