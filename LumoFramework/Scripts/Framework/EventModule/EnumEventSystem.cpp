/*
 * Keeps one ListenerWrap per key and passes registrations, removals and sends on to it. The first
 * Add for a key creates its wrap, which stays after the last listener leaves, until OnCacheReset
 * clears the map. Sends of a key can nest, so each wrap counts its running sends to decide whether
 * a removal may erase at once.
 */
#include "LumoFramework/Scripts/Framework/EventModule/EnumEventSystem.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"

#include <algorithm>
#include <list>

namespace Lumo
{

namespace
{
constexpr size_t kInitialKeyCapacity = 50;
}

// The listeners of one key. Entries removed while a send walks the list are only marked, so the walk never loses
// its place; the outermost send erases them when it ends.
class EnumEventSystem::ListenerWrap
{
public:
    bool Add(const OnEvent& fun)
    {
        // Find passes over marked entries, so a listener removed and registered again during a
        // send gets a new entry at the end.
        if (Find(fun) != m_EventList.end())
            return false;
        m_EventList.push_back({fun, false});
        return true;
    }

    void Remove(const OnEvent& fun)
    {
        auto found = Find(fun);
        if (found == m_EventList.end())
            return;
        if (m_FiringDepth > 0)
        {
            // Erasing now would invalidate the iterator of a running Fire if it stands on this
            // entry, and destroy a delegate that may be executing.
            found->removed = true;
            m_HasRemoved = true;
        }
        else
            m_EventList.erase(found);
    }

    void Fire(int key, const Engine::Args& param)
    {
        FiringScope scope(*this);
        // A std::list keeps its iterators valid when entries are appended, which a vector would
        // not.
        for (auto it = m_EventList.begin(); it != m_EventList.end(); ++it)
        {
            if (!it->removed && it->listener.targetAlive())
                it->listener(key, param);
        }
    }

private:
    struct Entry
    {
        OnEvent listener;
        bool removed;
    };

    struct FiringScope
    {
        explicit FiringScope(ListenerWrap& wrap) : wrap(wrap) { ++wrap.m_FiringDepth; }
        ~FiringScope()
        {
            // Being a destructor, this also runs when a listener throws. A nested send raises the
            // depth to 2 and leaves it at 1, so marks stay; the outer one reaches 0 and erases
            // them.
            if (--wrap.m_FiringDepth == 0 && wrap.m_HasRemoved)
            {
                wrap.m_EventList.remove_if([](const Entry& e) { return e.removed; });
                wrap.m_HasRemoved = false;
            }
        }
        ListenerWrap& wrap;
    };

    std::list<Entry>::iterator Find(const OnEvent& fun)
    {
        return std::find_if(m_EventList.begin(), m_EventList.end(),
                            [&fun](const Entry& e) { return !e.removed && e.listener == fun; });
    }

    std::list<Entry> m_EventList;
    int m_FiringDepth = 0;
    bool m_HasRemoved = false;
};

const Engine::Args EnumEventSystem::s_EmptyParam;

EnumEventSystem::EnumEventSystem()
{
    m_AllListenerMap.reserve(kInitialKeyCapacity);
}

EnumEventSystem::~EnumEventSystem() = default;

void EnumEventSystem::OnCacheReset()
{
    m_AllListenerMap.clear();
}

bool EnumEventSystem::Add(int key, const OnEvent& fun)
{
    std::shared_ptr<ListenerWrap>& wrap = m_AllListenerMap[key];
    if (!wrap)
        wrap = std::make_shared<ListenerWrap>();
    return wrap->Add(fun);
}

void EnumEventSystem::Remove(int key, const OnEvent& fun)
{
    auto found = m_AllListenerMap.find(key);
    if (found != m_AllListenerMap.end())
        found->second->Remove(fun);
}

bool EnumEventSystem::Fire(int key, const Engine::Args& param)
{
    auto found = m_AllListenerMap.find(key);
    if (found == m_AllListenerMap.end())
        return false;
    // Holding the wrap keeps the list alive should a listener reset this bus mid-send.
    std::shared_ptr<ListenerWrap> wrap = found->second;
    wrap->Fire(key, param);
    return true;
}

void EnumEventSystem::LogDuplicate(const std::string& keyText)
{
    Log::Log_FrameWork("Already Register Same Event:" + keyText);
}

} // namespace Lumo
