/*
 * Turns an integer id into a state, either by calling the creator registered for it or by handing
 * back a state made earlier. A request that allows sharing looks in the cache first, then runs the
 * creator and stores the result. When the caller or the constructor flag asks for a fresh state,
 * the cache is neither read nor written.
 */
#pragma once
// Makes or caches the states of a state machine by id. Keys are ints or enums, turned into their integer value;
// log lines name an enum key by its EnumName when it has one (LogText.h).
#include "Engine/Core/Debug.h"
#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Tools/FSM/FSMState.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace Lumo
{

template <typename T>
class FSMStateFactory
{
public:
    using StatePtr = std::shared_ptr<FSMState<T>>;
    using StateCreator = std::function<StatePtr()>;

    explicit FSMStateFactory(bool alwaysCreate) : m_AlwaysCreate(alwaysCreate) {}

    template <EventKey K>
    void RegisterCreator(K key, StateCreator creator)
    {
        if (!creator)
        {
            Engine::Debug::LogError("Can not register null State Creator.");
            return;
        }
        if (!m_CreatorMap)
            m_CreatorMap.emplace();
        (*m_CreatorMap)[ToEventKey(key)] = std::move(creator);
    }

    // The cache is left alone, so a state already made for this id can still be returned by
    // GetState.
    template <EventKey K>
    void UnRegisterCreator(K key)
    {
        if (m_CreatorMap)
            m_CreatorMap->erase(ToEventKey(key));
    }

    // The first state cached for an id stays: try_emplace ignores a second registration, and also
    // one that comes after GetState has cached its own.
    template <EventKey K>
    void RegisterState(K key, StatePtr state)
    {
        m_StateCache.try_emplace(ToEventKey(key), std::move(state));
    }

    template <EventKey K>
    StatePtr GetState(K key, bool forceCreate)
    {
        if (!m_CreatorMap)
            return nullptr;
        int id = ToEventKey(key);
        if (!forceCreate && !m_AlwaysCreate)
        {
            auto cached = m_StateCache.find(id);
            if (cached != m_StateCache.end())
                return cached->second;
        }
        auto creator = m_CreatorMap->find(id);
        if (creator == m_CreatorMap->end())
        {
            Log::w("Not Find State Creator For: " + ToLogText(key));
            return nullptr;
        }
        StatePtr state = creator->second();
        // A forced state is not stored, so it never displaces the shared one: GetState(k, false),
        // GetState(k, true) and GetState(k, false) give A, B and A.
        if (!forceCreate && !m_AlwaysCreate)
            m_StateCache[id] = state;
        return state;
    }

    std::size_t cachedStateCount() const { return m_StateCache.size(); }

private:
    bool m_AlwaysCreate;
    std::unordered_map<int, StatePtr> m_StateCache;
    std::optional<std::unordered_map<int, StateCreator>> m_CreatorMap;
};

} // namespace Lumo
