#pragma once
// The hook where an application would register its effect types; the framework registers none.
namespace Lumo
{

class EffectRegister
{
public:
    static void Register() {}
};

} // namespace Lumo
