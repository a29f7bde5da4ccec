#pragma once
// Component singleton: TMonoSingleton<T>::S() returns the live instance, adopting or building one on first use and
// after the previous one was destroyed (MonoSingleton::CreateMonoSingleton), or nullptr once the application is
// quitting and no live instance is stored. A class names its scene path with a static singletonName member
// (TMonoSingletonName.h).
//
// Decisions:
// - The instance is held as an Engine::Ref, so a destroyed component counts as empty.
// - One re-entrant lock per class guards creation and every write of the stored instance. Only the main thread
//   writes it, so there the first test runs without the lock; other threads read it under the lock.
// - Creating a component is a main-thread operation: S() on another thread returns the live instance, and when
//   there is none yet it logs an error and returns nullptr instead of building engine objects off the main
//   thread. Create such singletons during start-up (ThreadMgr is).
// - World::Reset forgets the instance (the object itself is destroyed by the reset).
#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/ISingleton.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/MonoSingleton.h"

#include <mutex>
#include <string>
#include <typeinfo>

namespace Lumo
{

template <typename T>
class TMonoSingleton : public MonoSingleton, public ISingleton
{
public:
    static T* S()
    {
        if (!Engine::MainThreadDispatcher::IsMainThread())
            return FromOtherThread();
        if (T* live = m_Instance.Get())
            return live;
        std::lock_guard lock(s_lock);
        if (!m_Instance)
        {
            T* created = CreateMonoSingleton<T>();
            m_Instance = created;
            Engine::World::RegisterReset(std::string("Lumo.TMonoSingleton:") + typeid(T).name(),
                                         []
                                         {
                                             std::lock_guard resetLock(s_lock);
                                             m_Instance.Reset();
                                         });
        }
        return m_Instance.Get();
    }

    void OnSingletonInit() override {}

protected:
    TMonoSingleton() = default;

private:
    static T* FromOtherThread()
    {
        std::lock_guard lock(s_lock);
        if (T* live = m_Instance.Get())
            return live;
        Engine::Debug::LogError(std::string(TypeName<T>()) +
                                " is a component singleton: create it on the main thread before other threads use it");
        return nullptr;
    }

    static inline Engine::Ref<T> m_Instance;
    static inline std::recursive_mutex s_lock;
};

} // namespace Lumo
