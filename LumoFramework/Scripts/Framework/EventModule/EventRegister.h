#pragma once
// One owner's registrations on a bus, removed all at once (UnRegisterAll, or the pool's reset).
// The bus is not owned: the owner keeps the register no longer than the bus it points at (the global bus lives for
// the whole run; a private bus is returned to its pool only after its registers).
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"
#include "LumoFramework/Scripts/Framework/ObjectPoolModule/ICacheAble.h"

#include <stdexcept>
#include <vector>

namespace Lumo
{

class EventRegister : public ICacheAble
{
public:
    EventRegister() = default;
    explicit EventRegister(EnumEventSystem* system) : m_EventSystem(system) {}

    EnumEventSystem* eventSystem() const { return m_EventSystem; }
    void SetEventSystem(EnumEventSystem* system) { m_EventSystem = system; }

    // Remembers the registration only when the bus accepted it.
    template <EventKey K>
    void Register(K key, const OnEvent& l)
    {
        if (!m_EventSystem)
            throw std::logic_error("EventRegister.Register without an event system");
        if (m_EventSystem->Register(key, l))
            m_DataList.push_back({ToEventKey(key), l});
    }

    // Last registration first.
    void UnRegisterAll();
    void Reset();

    bool cacheFlag() const override { return m_CacheFlag; }
    void SetCacheFlag(bool value) override { m_CacheFlag = value; }
    void OnCacheReset() override { Reset(); }

private:
    struct EventRegisterUnit
    {
        int m_Key;
        OnEvent m_Listener;
    };

    std::vector<EventRegisterUnit> m_DataList;
    EnumEventSystem* m_EventSystem = nullptr;
    bool m_CacheFlag = false;
};

} // namespace Lumo
