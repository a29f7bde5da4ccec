#pragma once
// Named pools of template instances whose containers sit under one parent and share one strategy.
// Main thread only.
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPool.h"

#include <map>
#include <memory>
#include <string>

namespace Lumo
{

class GameObjectPoolGroup
{
public:
    // A missing strategy means the default one.
    GameObjectPoolGroup(Engine::Transform* parent, IGameObjectPoolStrategy* strategy);

    bool HasPool(const std::string& poolName) const { return m_PoolMap.count(poolName) != 0; }
    void AddPool(const std::string& poolName, Engine::GameObject* prefab, int maxCount, int initCount);
    // Registers an existing pool under its name; a name already taken throws std::invalid_argument.
    void AddPool(std::shared_ptr<GameObjectPool> pool);
    void RemovePool(const std::string& poolName, bool destroyPrefab);
    void RemoveAllPool(bool destroyPrefab);
    std::shared_ptr<GameObjectPool> GetPool(const std::string& poolName) const;

    Engine::GameObject* Allocate(const std::string& poolName);
    void Recycle(const std::string& poolName, Engine::GameObject* instance);
    // Into the pool of the instance's own name (instances are named after their pool).
    void Recycle(Engine::GameObject* instance);

private:
    Engine::Ref<Engine::Transform> m_Parent;
    IGameObjectPoolStrategy* m_Strategy;
    std::map<std::string, std::shared_ptr<GameObjectPool>> m_PoolMap;
};

} // namespace Lumo
