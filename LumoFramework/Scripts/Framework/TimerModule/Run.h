#pragma once
// The framework's callback types: Run<> (no argument), Run<T> and Run<T1, T2>. They are engine delegates, so a
// callback bound to an object's method compares equal to another one bound to the same method.
#include "Engine/Events/Delegate.h"

namespace Lumo
{

template <typename... T>
using Run = Engine::Delegate<void(T...)>;

} // namespace Lumo
