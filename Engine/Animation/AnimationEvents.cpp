/*
 * Keeps a table from method name to one invoker per component type. Add fills it on behalf of
 * Bind, and Send runs the invokers stored under a name against one object.
 */
#include "Engine/Animation/AnimationEvents.h"

#include "Engine/Core/Debug.h"

#include <map>
#include <vector>

namespace Engine
{
namespace
{
struct Binding
{
    std::type_index type;
    AnimationEvents::Invoker invoker;
};

// The transparent comparator lets Send search by string_view without building a string first.
std::map<std::string, std::vector<Binding>, std::less<>>& Bindings()
{
    static std::map<std::string, std::vector<Binding>, std::less<>> bindings;
    return bindings;
}
} // namespace

void AnimationEvents::Add(std::string_view method, std::type_index type, Invoker invoker)
{
    auto& bindings = Bindings()[std::string(method)];
    for (Binding& binding : bindings)
    {
        if (binding.type == type)
        {
            binding.invoker = std::move(invoker);
            return;
        }
    }
    bindings.push_back({type, std::move(invoker)});
}

bool AnimationEvents::Send(GameObject& target, std::string_view method)
{
    const auto it = Bindings().find(method);
    if (it == Bindings().end())
    {
        Debug::LogWarning("AnimationEvents: no method \"" + std::string(method) + "\" is bound");
        return false;
    }
    const auto bindings = it->second; // a called method may bind more
    bool called = false;
    for (const Binding& binding : bindings)
    {
        // The call stands left of the || so that it runs for each binding; the other way round,
        // the first success would skip the remaining types.
        called = binding.invoker(target) || called;
    }
    return called;
}

} // namespace Engine
