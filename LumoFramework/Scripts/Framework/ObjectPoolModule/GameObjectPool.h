#pragma once
// A named pool of copies of a template object: idle copies wait under a container object (hidden by the pool's
// strategy), are handed out again, and new copies are made from the template when the pool runs dry.
//
// Decisions:
// - Instances and the template are held as Refs: an idle instance destroyed elsewhere is skipped when
//   allocating, and a destroyed template counts as none.
// - Whether an instance is already idle here is answered from a set of instance ids, so returns stay constant
//   time with hundreds of idle tiles.
// - Copies are made under the container keeping their world placement, and returns move an instance under the
//   container keeping it as well; users place what they allocate themselves.
// - The strategy is not owned (a singleton, or one that outlives its pools).
// Main thread only.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/IGameObjectPoolStrategy.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ObjectPool.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Lumo
{

class GameObjectPool : public CountObserverAble
{
public:
    const std::string& poolName() const { return m_PoolName; }
    int currentCount() const override { return static_cast<int>(m_CacheStack.size()); }
    int maxCacheCount() const { return m_MaxCount; }
    // A smaller positive limit destroys the most recently returned idle instances beyond it.
    void SetMaxCacheCount(int value);
    int maxCreateCount() const { return m_MaxCreateCount; }
    void SetMaxCreateCount(int value) { m_MaxCreateCount = value; }
    Engine::Transform* container() const { return m_Root.Get(); }

    void InitPool(const std::string& poolName, Engine::Transform* parent, Engine::GameObject* prefab, int maxCount,
                  int initCount, IGameObjectPoolStrategy* strategy);
    Engine::GameObject* Allocate();
    void Recycle(Engine::GameObject* instance);
    void RemoveAllObject(bool destroySelf, bool destroyPrefab);

private:
    Engine::GameObject* CreateInstance();
    bool IsIdle(const Engine::GameObject* instance) const;
    Engine::GameObject* Pop();

    std::string m_PoolName;
    Engine::Ref<Engine::Transform> m_Root;
    Engine::Ref<Engine::GameObject> m_Prefab;
    int m_MaxCount = 10;
    int m_MaxCreateCount = -1;
    IGameObjectPoolStrategy* m_Strategy = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> m_CacheStack;
    std::unordered_set<int> m_IdleIds;
    int m_CreateCount = 0;
};

} // namespace Lumo
