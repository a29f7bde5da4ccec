#pragma once
// The integer-keyed publish/subscribe bus. EnumEventSystem::S() is the process-wide bus; private buses come from
// ObjectPool<EnumEventSystem> (a returned bus forgets every key).
//
// Decisions:
// - Keys are ints or enums; an enum is sent as its integer value, so framework and game keys share one key space.
//   An enum key is named in log lines by its EnumName(value) when it has one.
// - Listeners are compared by target (Engine::Delegate equality), so a listener is removed with a newly bound
//   delegate of the same object and method.
// - A send walks the key's listeners in registration order. Listeners removed during a send are not called; every
//   other listener is, also when a listener removes itself and its successor in one call. Listeners appended
//   during a send are called in that same send. Removed entries are only marked while a send runs and are erased
//   when the outermost send of that key ends.
// - A listener bound to an engine object that has been destroyed is skipped (its memory is gone), as Engine::Event
//   skips such handlers.
// - The parameter array is handed on as const: the zero-length array of the argument-less send is shared.
// - No exception guard: an exception from a listener ends the send and passes to the sender.
// - Not thread-safe: main thread only (other threads go through ThreadMgr).
#include "Engine/Events/Args.h"
#include "Engine/Events/Delegate.h"
#include "LumoFramework/Scripts/Framework/DebugModule/LogText.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"
#include "LumoFramework/Scripts/Framework/SingletonModule/TSingleton.h"

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace Lumo
{

using OnEvent = Engine::Delegate<void(int key, const Engine::Args& param)>;

template <typename K>
concept EventKey = std::is_same_v<K, int> || std::is_enum_v<K>;

template <EventKey K>
constexpr int ToEventKey(K key)
{
    return static_cast<int>(key);
}

class EnumEventSystem : public TSingleton<EnumEventSystem>, public ICacheAble
{
public:
    EnumEventSystem();
    ~EnumEventSystem() override;

    // False (with a framework log line) when an equal listener is already registered under the key.
    template <EventKey K>
    bool Register(K key, const OnEvent& fun)
    {
        bool added = Add(ToEventKey(key), fun);
        if (!added)
            LogDuplicate(ToLogText(key));
        return added;
    }

    template <EventKey K>
    void UnRegister(K key, const OnEvent& fun)
    {
        Remove(ToEventKey(key), fun);
    }

    // True when the key has ever had a listener, even if none is left.
    template <EventKey K>
    bool Send(K key)
    {
        return Fire(ToEventKey(key), s_EmptyParam);
    }

    template <EventKey K>
    bool Send(K key, const Engine::Args& param)
    {
        return Fire(ToEventKey(key), param);
    }

    bool cacheFlag() const override { return m_CacheFlag; }
    void SetCacheFlag(bool value) override { m_CacheFlag = value; }
    void OnCacheReset() override;

private:
    class ListenerWrap;

    bool Add(int key, const OnEvent& fun);
    void Remove(int key, const OnEvent& fun);
    bool Fire(int key, const Engine::Args& param);
    static void LogDuplicate(const std::string& keyText);

    static const Engine::Args s_EmptyParam;

    bool m_CacheFlag = false;
    std::unordered_map<int, std::shared_ptr<ListenerWrap>> m_AllListenerMap;
};

} // namespace Lumo
