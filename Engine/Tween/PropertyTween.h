#pragma once
// Tweens one value of an engine object reached through a getter and a setter. The tween holds the object by Ref:
// once it is destroyed the getter reads T{} and the setter does nothing, and the tween (its target) is killed.
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tweens.h"

#include <utility>

namespace Engine::detail
{

// Getter and setter of one value of `target` that never touch it once destroyed.
template <class T, class C, class Get, class Set>
auto GuardedAccess(C* target, Get get, Set set)
{
    const Ref<C> ref(target);
    auto getter = [ref, get]() -> T
    {
        const C* c = ref.Get();
        return c ? get(*c) : T{};
    };
    auto setter = [ref, set](T value)
    {
        if (C* c = ref.Get())
            set(*c, value);
    };
    return std::pair(getter, setter);
}

template <class T, class C, class Get, class Set>
Tween PropertyTween(C* target, Get get, Set set, T endValue, float duration)
{
    auto [getter, setter] = GuardedAccess<T>(target, get, set);
    return Tweens::To<T>(getter, setter, endValue, duration).SetTarget(Ref<Object>(target));
}

} // namespace Engine::detail
