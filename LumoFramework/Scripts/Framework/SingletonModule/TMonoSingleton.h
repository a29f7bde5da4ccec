#pragma once
// Component singleton: TMonoSingleton<T>::S() returns the live instance, adopting or building one on first use and
// after the previous one was destroyed (MonoSingleton::CreateMonoSingleton), or nullptr once the application is
// quitting and no live instance is stored. A class names its scene path with a static singletonName member
// (TMonoSingletonName.h).
//
// Decisions:
// - The instance is held as an Engine::Ref, so a destroyed component counts as empty.
// - One re-entrant lock per class guards creation; the first test runs without it. The first S() must run on the
//   main thread (it makes engine objects); afterwards S() may be read from any thread.
// - World::Reset forgets the instance (the object itself is destroyed by the reset).
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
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
        if (T* live = m_Instance.Get())
            return live;
        std::lock_guard lock(s_lock);
        if (!m_Instance)
        {
            m_Instance = CreateMonoSingleton<T>();
            Engine::World::RegisterReset(std::string("Lumo.TMonoSingleton:") + typeid(T).name(),
                                         [] { m_Instance.Reset(); });
        }
        return m_Instance.Get();
    }

    void OnSingletonInit() override {}

protected:
    TMonoSingleton() = default;

private:
    static inline Engine::Ref<T> m_Instance;
    static inline std::recursive_mutex s_lock;
};

} // namespace Lumo
