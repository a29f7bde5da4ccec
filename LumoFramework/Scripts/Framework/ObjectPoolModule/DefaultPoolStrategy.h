#pragma once
// Deactivates each pool's container, so idle instances under it are neither drawn nor updated.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/IGameObjectPoolStrategy.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

namespace Lumo
{

class DefaultPoolStrategy : public TSingleton<DefaultPoolStrategy>, public IGameObjectPoolStrategy
{
public:
    void ProcessContainer(Engine::GameObject* container) override { container->SetActive(false); }
    void OnAllocate(Engine::GameObject*) override {}
    void OnRecycle(Engine::GameObject*) override {}
};

} // namespace Lumo
