#pragma once
// Optional base of an effect template's component: the effect manager lists it while it is shown and resets it
// when the instance goes back to its pool.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class EffectBase : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(EffectBase, acitve)

public:
    virtual void Reset() = 0;

    bool acitve = false;
};

} // namespace Lumo
