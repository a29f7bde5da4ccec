#pragma once
// A stand-in's value that lasts one world: made by its loader on the first Get after each World::Reset, then kept
// and handed out as copies. Meant as a function-local static, so the reset is registered on first use. Any thread;
// the loader runs under the cache's lock.
#include "Engine/Core/World.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Sdk
{

template <class T>
class WorldCache
{
public:
    WorldCache(const std::string& resetKey, std::function<T()> load) : m_Load(std::move(load))
    {
        Engine::World::RegisterReset(resetKey,
                                     [this]
                                     {
                                         std::lock_guard lock(m_Mutex);
                                         m_Value.reset();
                                     });
    }
    WorldCache(const WorldCache&) = delete;
    WorldCache& operator=(const WorldCache&) = delete;

    T Get()
    {
        std::lock_guard lock(m_Mutex);
        if (!m_Value)
            m_Value = m_Load();
        return *m_Value;
    }

private:
    std::function<T()> m_Load;
    std::mutex m_Mutex;
    std::optional<T> m_Value;
};

} // namespace Sdk
