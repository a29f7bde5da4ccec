/*
 * Hands out copies of a template and takes them back for reuse. Allocate prefers an idle copy from
 * Pop and falls back to CreateInstance; Recycle puts a copy back or, when the pool is full,
 * destroys it. The stack gives the order of reuse and the id set tells which copies are idle, so
 * both change together.
 */
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/GameObjectPool.h"

#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/DefaultPoolStrategy.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/PoolObjectComponent.h"

namespace Lumo
{

namespace
{

void ResetToCache(Engine::GameObject* instance)
{
    if (auto* pooled = instance->GetComponent<PoolObjectComponent>())
        pooled->OnReset2Cache();
}

} // namespace

void GameObjectPool::SetMaxCacheCount(int value)
{
    m_MaxCount = value;
    // Zero or less means no limit, so nothing is destroyed. With 5 idle copies and a value of 3,
    // two are popped.
    while (value > 0 && currentCount() > value)
        if (Engine::GameObject* surplus = Pop())
            Engine::Object::Destroy(surplus);
}

void GameObjectPool::InitPool(const std::string& poolName, Engine::Transform* parent, Engine::GameObject* prefab,
                              int maxCount, int initCount, IGameObjectPoolStrategy* strategy)
{
    if (m_Prefab)
    {
        Engine::Debug::LogError("Already Init GameObjectPool.");
        return;
    }
    if (!prefab)
        return;
    m_Strategy = strategy ? strategy : DefaultPoolStrategy::S();
    m_PoolName = poolName;
    Engine::GameObject* container = Engine::GameObject::Create(poolName, parent);
    m_Root = container->transform();
    m_Strategy->ProcessContainer(container);
    m_Prefab = prefab;
    m_MaxCount = maxCount;
    // The first fill stays within a positive limit: initCount 20 with maxCount 10 makes 10, with
    // maxCount 0 it makes 20.
    const int made = maxCount >= 1 ? std::min(initCount, maxCount) : initCount;
    for (int i = 0; i < made; ++i)
        Recycle(CreateInstance());
}

Engine::GameObject* GameObjectPool::Allocate()
{
    Engine::GameObject* result = Pop();
    if (!result)
    {
        if (!m_Prefab)
        {
            Engine::Debug::LogError("GameObjectPool Not Init With Prefab.");
            return nullptr;
        }
        result = CreateInstance();
    }
    if (result)
        m_Strategy->OnAllocate(result);
    return result;
}

void GameObjectPool::Recycle(Engine::GameObject* instance)
{
    if (!instance)
        return;
    // Taken before the limit test, because a full pool may be handed a copy it already holds. Such
    // a copy is reset but not destroyed, as the stack still refers to it; a copy from outside is
    // reset and destroyed.
    const bool idle = IsIdle(instance);
    if (m_MaxCount >= 1 && currentCount() >= m_MaxCount)
    {
        ResetToCache(instance);
        if (!idle)
            Engine::Object::Destroy(instance);
        return;
    }
    if (idle)
        return;
    instance->transform()->SetParent(m_Root.Get(), true);
    m_Strategy->OnRecycle(instance);
    m_CacheStack.push_back(instance);
    m_IdleIds.insert(instance->GetInstanceID());
    ResetToCache(instance);
}

void GameObjectPool::RemoveAllObject(bool destroySelf, bool destroyPrefab)
{
    if (destroyPrefab)
    {
        Engine::Object::Destroy(m_Prefab.Get());
        m_Prefab = nullptr;
    }
    if (destroySelf)
    {
        if (Engine::Transform* root = m_Root.Get())
            Engine::Object::Destroy(root->gameObject());
        // The idle copies were parented to the container, so they are only forgotten here, not
        // destroyed one by one.
        m_Root = nullptr;
        m_CacheStack.clear();
        m_IdleIds.clear();
        return;
    }
    while (Engine::GameObject* instance = Pop())
        Engine::Object::Destroy(instance);
}

Engine::GameObject* GameObjectPool::CreateInstance()
{
    // Counts copies ever made, not those alive: with a limit of 3 the fourth call gives null even
    // if earlier copies were destroyed. Allocate passes that null on, and Recycle ignores it.
    if (m_MaxCreateCount >= 1 && m_CreateCount >= m_MaxCreateCount)
        return nullptr;
    ++m_CreateCount;
    auto* instance = Engine::Object::Instantiate(m_Prefab.Get(), m_Root.Get(), true);
    instance->SetName(m_PoolName);
    return instance;
}

bool GameObjectPool::IsIdle(const Engine::GameObject* instance) const
{
    return m_IdleIds.count(instance->GetInstanceID()) != 0;
}

// The most recently returned idle instance that still exists; destroyed ones are dropped on the way.
Engine::GameObject* GameObjectPool::Pop()
{
    while (!m_CacheStack.empty())
    {
        Engine::Ref<Engine::GameObject> top = m_CacheStack.back();
        m_CacheStack.pop_back();
        if (Engine::GameObject* instance = top.Get())
        {
            // Clears the idle mark, without which a later Recycle would take the copy for one
            // already returned.
            m_IdleIds.erase(instance->GetInstanceID());
            return instance;
        }
    }
    return nullptr;
}

} // namespace Lumo
