#pragma once
// Plain-object singleton: TSingleton<T>::S() creates T on first use (double-checked, one re-entrant lock per T) and
// then calls OnSingletonInit on it, still under the lock.
//
// Decisions:
// - First use is safe from any thread. Other threads see the instance only once OnSingletonInit has returned: until
//   then they wait on the class's lock. S() called from inside the hook (the thread holding the lock) returns the
//   instance being set up. A hook that throws still leaves its instance stored; the exception reaches the caller.
// - The singleton owns its instance. World::Reset deletes it (each class registers its reset at creation), so tests
//   start clean. ResetInstance (under the lock) retires the previous instance instead of deleting it: a pointer
//   another thread took from S() a moment earlier stays valid until the next World::Reset.
#include "Engine/Core/World.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/ISingleton.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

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
        if (T* instance = m_Instance.load(std::memory_order_relaxed))
            return instance;
        if (s_SettingUp)
            return s_SettingUp;
        return Install();
    }

    // Replaces the instance by a new one and returns it.
    static T* ResetInstance()
    {
        std::lock_guard lock(m_Lock);
        if (T* previous = m_Instance.exchange(nullptr, std::memory_order_acq_rel))
            s_Retired.emplace_back(previous);
        return Install();
    }

    void OnSingletonInit() override {}

protected:
    static inline std::atomic<T*> m_Instance{nullptr};
    static inline std::recursive_mutex m_Lock;

private:
    // Under m_Lock. Publishes the new instance once its hook has returned (or thrown).
    static T* Install()
    {
        Engine::World::RegisterReset(std::string("Lumo.TSingleton:") + typeid(T).name(), DeleteAll);
        std::unique_ptr<T> created(new T());
        T* instance = created.get();
        s_SettingUp = instance;
        struct Publish
        {
            std::unique_ptr<T>& instance;
            ~Publish()
            {
                s_SettingUp = nullptr;
                m_Instance.store(instance.release(), std::memory_order_release);
            }
        } publish{created};
        instance->OnSingletonInit();
        return instance;
    }

    static void DeleteAll()
    {
        std::lock_guard lock(m_Lock);
        delete m_Instance.exchange(nullptr, std::memory_order_acq_rel);
        s_Retired.clear();
    }

    static inline T* s_SettingUp = nullptr;                  // under m_Lock
    static inline std::vector<std::unique_ptr<T>> s_Retired; // under m_Lock
};

} // namespace Lumo
