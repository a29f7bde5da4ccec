#pragma once
// Plain-object singleton: TSingleton<T>::S() creates T on first use (double-checked, one re-entrant lock per T) and
// then calls OnSingletonInit on it, still under the lock. The instance is published before its hook runs, so S()
// called from inside the hook (same thread) returns the instance being set up, and another thread may obtain it
// while the hook still runs.
//
// Decisions:
// - The singleton owns its instance. World::Reset deletes it (each class registers its reset at creation), so
//   tests start clean; ResetInstance deletes the previous instance as well, so nobody keeps a pointer from S()
//   past one call.
// - The first S() of a class registers with Engine::World, which is a main-thread structure: create plain
//   singletons on the main thread before other threads use them.
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/ISingleton.h"

#include <atomic>
#include <mutex>
#include <string>
#include <typeinfo>

namespace Lumo
{

template <typename T>
class TSingleton : public ISingleton
{
public:
    TSingleton() = default;

    static T* S()
    {
        if (T* instance = m_Instance.load(std::memory_order_acquire))
            return instance;
        std::lock_guard lock(m_Lock);
        if (!m_Instance.load(std::memory_order_relaxed))
            Install(new T());
        return m_Instance.load(std::memory_order_relaxed);
    }

    // Replaces the instance by a new one (the previous one is deleted) and returns it.
    static T* ResetInstance()
    {
        delete m_Instance.exchange(nullptr, std::memory_order_acq_rel);
        Install(new T());
        return m_Instance.load(std::memory_order_relaxed);
    }

    void OnSingletonInit() override {}

protected:
    static inline std::atomic<T*> m_Instance{nullptr};
    static inline std::recursive_mutex m_Lock;

private:
    static void Install(T* created)
    {
        m_Instance.store(created, std::memory_order_release);
        Engine::World::RegisterReset(std::string("Lumo.TSingleton:") + typeid(T).name(),
                                     [] { delete m_Instance.exchange(nullptr, std::memory_order_acq_rel); });
        created->OnSingletonInit();
    }
};

} // namespace Lumo
