/*
 * Keeps a map from name to pool and routes allocations and returns to the pool found under the
 * given name. A pool built here receives the group's parent and strategy, while one handed in
 * ready-made keeps its own settings. Allocate and Recycle look the pool up through GetPool and
 * turn a null result into an error log and no further action.
 */
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPoolGroup.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/DefaultPoolStrategy.h"

#include <stdexcept>

namespace Lumo
{

// The strategy is held as a plain pointer and is not deleted here, so it must stay valid as long
// as pools may be added.
GameObjectPoolGroup::GameObjectPoolGroup(Engine::Transform* parent, IGameObjectPoolStrategy* strategy)
    : m_Parent(parent), m_Strategy(strategy ? strategy : DefaultPoolStrategy::S())
{
}

void GameObjectPoolGroup::AddPool(const std::string& poolName, Engine::GameObject* prefab, int maxCount, int initCount)
{
    // A repeated name keeps the first pool and ignores the new prefab and counts, whereas the
    // overload taking a finished pool throws.
    if (HasPool(poolName))
    {
        Log::w("Already Init GameObjectPool:" + poolName);
        return;
    }
    auto pool = std::make_shared<GameObjectPool>();
    pool->InitPool(poolName, m_Parent.Get(), prefab, maxCount, initCount, m_Strategy);
    m_PoolMap.emplace(poolName, std::move(pool));
}

void GameObjectPoolGroup::AddPool(std::shared_ptr<GameObjectPool> pool)
{
    if (!m_PoolMap.emplace(pool->poolName(), pool).second)
        throw std::invalid_argument("a pool named '" + pool->poolName() + "' is already registered");
}

void GameObjectPoolGroup::RemovePool(const std::string& poolName, bool destroyPrefab)
{
    auto found = m_PoolMap.find(poolName);
    if (found == m_PoolMap.end())
        return;
    // Empty the pool before erasing it: a caller of GetPool may still share ownership, so erasing
    // the entry alone need not end the pool.
    found->second->RemoveAllObject(true, destroyPrefab);
    m_PoolMap.erase(found);
}

void GameObjectPoolGroup::RemoveAllPool(bool destroyPrefab)
{
    for (auto& [name, pool] : m_PoolMap)
        pool->RemoveAllObject(true, destroyPrefab);
    m_PoolMap.clear();
}

std::shared_ptr<GameObjectPool> GameObjectPoolGroup::GetPool(const std::string& poolName) const
{
    auto found = m_PoolMap.find(poolName);
    return found == m_PoolMap.end() ? nullptr : found->second;
}

Engine::GameObject* GameObjectPoolGroup::Allocate(const std::string& poolName)
{
    // This shared copy keeps the pool alive until the call returns, even if its entry is removed
    // from the map meanwhile.
    std::shared_ptr<GameObjectPool> pool = GetPool(poolName);
    if (!pool)
    {
        Engine::Debug::LogError("Allocate Not Find Pool:" + poolName);
        return nullptr;
    }
    return pool->Allocate();
}

void GameObjectPoolGroup::Recycle(const std::string& poolName, Engine::GameObject* instance)
{
    std::shared_ptr<GameObjectPool> pool = GetPool(poolName);
    if (!pool)
    {
        Engine::Debug::LogError("Recycle Not Find Pool:" + poolName);
        return;
    }
    pool->Recycle(instance);
}

void GameObjectPoolGroup::Recycle(Engine::GameObject* instance)
{
    // The name is read at return time, so an instance renamed while in use is looked up under its
    // new name.
    if (instance)
        Recycle(instance->name(), instance);
}

} // namespace Lumo
