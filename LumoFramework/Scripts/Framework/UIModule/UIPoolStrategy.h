#pragma once
// The pool strategy for UI objects: a pool's container and its idle instances sit on the hidden UI layer, an
// instance handed out moves to the visible UI layer, and one handed back returns to the hidden layer.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/IGameObjectPoolStrategy.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

namespace Lumo
{

class UIPoolStrategy : public TSingleton<UIPoolStrategy>, public IGameObjectPoolStrategy
{
public:
    void ProcessContainer(Engine::GameObject* container) override;
    void OnAllocate(Engine::GameObject* result) override;
    void OnRecycle(Engine::GameObject* result) override;
};

} // namespace Lumo
