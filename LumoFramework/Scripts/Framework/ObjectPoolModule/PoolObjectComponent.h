#pragma once
#include "Engine/Core/MonoBehaviour.h"

namespace Lumo
{

// A component an instance may carry to learn when its pool takes it back (or destroys it because the pool is
// full).
class PoolObjectComponent : public Engine::MonoBehaviour
{
public:
    virtual void OnReset2Cache() {}
};

} // namespace Lumo
