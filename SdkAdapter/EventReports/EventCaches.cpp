/*
 * Buffers events as six typed queues and later replays them into an ILogEventFunc. Each Add
 * overload hands its event to Push, which enforces the limit, and Flush drains the queues one
 * after another through the target's matching ReportEvent overloads. Arrival order survives inside
 * one queue but not across them: an int event added before a plain one is replayed after it.
 */
#include "SdkAdapter/EventReports/EventCaches.h"

#include "LumoFramework/Scripts/Framework/DebugModule/Log.h"
#include "SdkAdapter/EventReports/EventReportMgr.h"

#include <fmt/format.h>

namespace
{

// Wraps the one argument in a map of its own, so FlushTyped can treat single-argument and map
// events as the same kind of item.
template <class T>
CacheToReportEvent<T> Single(const std::string& eventName, const std::string& argName, T value)
{
    auto args = std::make_shared<ArgMap<T>>();
    args->Set(argName, std::move(value));
    return {eventName, std::move(args)};
}

} // namespace

// Makes room before adding: with 500 items held, the 501st call drops the first and the size stays
// 500. A flush does not reset warned, so a queue that fills up again later drops its oldest events
// without a second line.
template <class T>
void EventCaches::Push(Cache<T>& cache, T item)
{
    if (cache.items.size() >= kLimit)
    {
        cache.items.pop_front();
        if (!cache.warned)
        {
            cache.warned = true;
            Lumo::Log::w(
                fmt::format("[EventLog]:{0} cache full ({1} events), the oldest are dropped", m_Owner, kLimit));
        }
    }
    cache.items.push_back(std::move(item));
}

void EventCaches::Add(const std::string& eventName)
{
    Push(m_LogEventCache, eventName);
}

void EventCaches::Add(const std::string& eventName, const std::string& argName, const std::string& argValue)
{
    Push(m_LogEventStringCache, Single(eventName, argName, argValue));
}

void EventCaches::Add(const std::string& eventName, const std::string& argName, int argValue)
{
    Push(m_LogEventIntCache, Single(eventName, argName, argValue));
}

void EventCaches::Add(const std::string& eventName, const std::string& argName, double argValue)
{
    Push(m_LogEventDoubleCache, Single(eventName, argName, argValue));
}

void EventCaches::Add(const std::string& eventName, const std::string& argName, std::int64_t argValue)
{
    Push(m_LogEventLongCache, Single(eventName, argName, argValue));
}

void EventCaches::Add(const std::string& eventName, const EventArgs& args)
{
    Push(m_LogEventDicCache, CacheToReportEvent<EventValue>{eventName, args});
}

// The limit applies to each queue separately, so the sum can reach 6 * 500 = 3000.
std::size_t EventCaches::size() const
{
    return m_LogEventCache.items.size() + m_LogEventStringCache.items.size() + m_LogEventIntCache.items.size() +
           m_LogEventDoubleCache.items.size() + m_LogEventLongCache.items.size() + m_LogEventDicCache.items.size();
}

template <class T>
void EventCaches::FlushTyped(Cache<CacheToReportEvent<T>>& cache, const char* label, ILogEventFunc& target)
{
    std::deque<CacheToReportEvent<T>> items;
    items.swap(cache.items);
    for (const CacheToReportEvent<T>& item : items)
    {
        if (!item.args)
            continue;
        EventReportMgr::S()->Log(
            fmt::format("do cache {0} event:name = {1},args = {2}", label, item.eventName, item.args->size()));
        // Map events go out whole, while the others are unpacked so that the type of value selects
        // the overload. The test must be constexpr, because the branch not taken is then never
        // instantiated for this T.
        if constexpr (std::is_same_v<T, EventValue>)
            target.ReportEvent(item.eventName, item.args);
        else
            for (const auto& [name, value] : *item.args)
                target.ReportEvent(item.eventName, name, value);
    }
}

void EventCaches::Flush(ILogEventFunc& target)
{
    EventReportMgr::S()->Log("do cache event");
    std::deque<std::string> plain;
    plain.swap(m_LogEventCache.items);
    for (const std::string& name : plain)
    {
        EventReportMgr::S()->Log("do normal cache event:name = " + name);
        target.ReportEvent(name);
    }
    FlushTyped(m_LogEventStringCache, "string", target);
    FlushTyped(m_LogEventIntCache, "int", target);
    FlushTyped(m_LogEventDoubleCache, "double", target);
    FlushTyped(m_LogEventLongCache, "long", target);
    FlushTyped(m_LogEventDicCache, "dic", target);
}
