// The methods that animation clips and timelines may call, by name. The component that owns a method binds it
// once at start-up (like component registration):
//     AnimationEvents::Bind<RewardPage>("OnAnimFinished", &RewardPage::OnAnimFinished);
// An event naming a method calls it on every live component of the bound types on the event's object, in
// component order; a name nobody bound logs a warning. Binding a type's method again replaces the binding.
// Bindings are wiring and survive World::Reset.
// Main thread only.
#pragma once

#include "Engine/Core/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine
{

class AnimationEvents
{
public:
    using Invoker = std::function<bool(GameObject& target)>; // false when the object has no such component

    template <class T>
    static void Bind(std::string_view method, void (T::*function)())
    {
        Add(method, typeid(T),
            [function](GameObject& target)
            {
                bool called = false;
                for (T* component : target.GetComponents<T>())
                {
                    (component->*function)();
                    called = true;
                }
                return called;
            });
    }

    // Calls `method` on `target`; false when no bound component there has it.
    static bool Send(GameObject& target, std::string_view method);

private:
    static void Add(std::string_view method, std::type_index type, Invoker invoker);
};

} // namespace Engine
