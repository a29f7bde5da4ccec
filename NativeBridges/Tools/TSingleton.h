#pragma once
// A lazy process-wide instance of T, made under a lock on first use. Nothing in the game derives from it (the
// framework's own singletons are used instead); World::Reset drops the instance.
#include "Engine/Core/World.h"

#include <memory>
#include <mutex>
#include <typeinfo>

namespace Kelvo::Tools
{

template <class T>
class TSingleton
{
public:
    static T& Instance()
    {
        std::lock_guard lock(s_Lock);
        if (!s_Instance)
        {
            s_Instance = std::make_unique<T>();
            Engine::World::RegisterReset(std::string("Kelvo.TSingleton.") + typeid(T).name(),
                                         []
                                         {
                                             std::lock_guard resetLock(s_Lock);
                                             s_Instance.reset();
                                         });
        }
        return *s_Instance;
    }

protected:
    TSingleton() = default;

private:
    static inline std::mutex s_Lock;
    static inline std::unique_ptr<T> s_Instance;
};

} // namespace Kelvo::Tools
