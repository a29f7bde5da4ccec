/*
 * Forwards the process-wide pool calls to one default group, which OnSingletonInit creates under
 * the manager's transform. The forwarding methods use that group without a check, so
 * initialisation has to come first. The two Create methods bypass it and hand ownership of their
 * result to the caller.
 */
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolMgr.h"

namespace Lumo
{

void GameObjectPoolMgr::OnSingletonInit()
{
    // The null strategy makes the group's constructor pick the default one.
    m_Group = std::make_unique<GameObjectPoolGroup>(transform(), nullptr);
}

void GameObjectPoolMgr::AddPool(const std::string& poolName, Engine::GameObject* prefab, int maxCount, int initCount)
{
    m_Group->AddPool(poolName, prefab, maxCount, initCount);
}

Engine::GameObject* GameObjectPoolMgr::Allocate(const std::string& poolName)
{
    return m_Group->Allocate(poolName);
}

void GameObjectPoolMgr::Recycle(const std::string& poolName, Engine::GameObject* instance)
{
    m_Group->Recycle(poolName, instance);
}

void GameObjectPoolMgr::Recycle(Engine::GameObject* instance)
{
    m_Group->Recycle(instance);
}

bool GameObjectPoolMgr::HasPool(const std::string& poolName) const
{
    return m_Group->HasPool(poolName);
}

void GameObjectPoolMgr::RemovePool(const std::string& poolName, bool deletePrefab)
{
    m_Group->RemovePool(poolName, deletePrefab);
}

void GameObjectPoolMgr::RemoveAllPool(bool deletePrefab)
{
    m_Group->RemoveAllPool(deletePrefab);
}

std::shared_ptr<GameObjectPoolGroup> GameObjectPoolMgr::CreatePoolGroup(IGameObjectPoolStrategy* strategy)
{
    // The new group has its own name map, so the same pool name can exist here and in the default
    // group, and RemoveAllPool does not reach it.
    return std::make_shared<GameObjectPoolGroup>(transform(), strategy);
}

std::shared_ptr<GameObjectPool> GameObjectPoolMgr::CreatePool(const std::string& poolName, Engine::GameObject* prefab,
                                                              int maxCount, int initCount,
                                                              IGameObjectPoolStrategy* strategy)
{
    auto pool = std::make_shared<GameObjectPool>();
    // The strategy goes to InitPool as given, without the substitution for null that the group's
    // constructor makes.
    pool->InitPool(poolName, transform(), prefab, maxCount, initCount, strategy);
    return pool;
}

} // namespace Lumo
