#pragma once
#include "Engine/Core/GameObject.h"

namespace Lumo
{

// How a pool of template instances hides its idle instances and treats those it hands out and takes back.
class IGameObjectPoolStrategy
{
public:
    virtual ~IGameObjectPoolStrategy() = default;
    // Once, when a pool's container is created.
    virtual void ProcessContainer(Engine::GameObject* container) = 0;
    virtual void OnAllocate(Engine::GameObject* instance) = 0;
    virtual void OnRecycle(Engine::GameObject* instance) = 0;
};

} // namespace Lumo
