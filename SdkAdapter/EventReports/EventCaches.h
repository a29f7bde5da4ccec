#pragma once
// The six caches of an adapter that is not ready yet (plain, text, 32-bit, floating-point, 64-bit and map events)
// and their flush, shared by the mobile- and product-analytics adapters.
// Decisions:
// - Each cache holds at most kLimit events: beyond it the oldest is dropped, with one warning line per cache, so
//   a service that never becomes ready cannot grow memory for ever.
// - The flush empties the caches in the fixed order, each completely before the next, re-reporting through the
//   adapter's own operations. Each list is taken out before it is walked, so a report that caches again cannot
//   loop.
#include "SdkAdapter/EventReports/CacheToReportEvent.h"
#include "SdkAdapter/EventReports/ILogEventFunc.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class EventCaches
{
public:
    static constexpr std::size_t kLimit = 500;

    explicit EventCaches(std::string owner) : m_Owner(std::move(owner)) {}

    void Add(const std::string& eventName);
    void Add(const std::string& eventName, const std::string& argName, const std::string& argValue);
    void Add(const std::string& eventName, const std::string& argName, int argValue);
    void Add(const std::string& eventName, const std::string& argName, double argValue);
    void Add(const std::string& eventName, const std::string& argName, std::int64_t argValue);
    void Add(const std::string& eventName, const EventArgs& args);

    std::size_t size() const;
    // Logs "do cache event" and the stage lines through the event-report manager.
    void Flush(ILogEventFunc& target);

private:
    template <class T>
    struct Cache
    {
        std::deque<T> items;
        bool warned = false;
    };

    template <class T>
    void Push(Cache<T>& cache, T item);
    template <class T>
    static void FlushTyped(Cache<CacheToReportEvent<T>>& cache, const char* label, ILogEventFunc& target);

    std::string m_Owner;
    Cache<std::string> m_LogEventCache;
    Cache<CacheToReportEvent<std::string>> m_LogEventStringCache;
    Cache<CacheToReportEvent<int>> m_LogEventIntCache;
    Cache<CacheToReportEvent<double>> m_LogEventDoubleCache;
    Cache<CacheToReportEvent<std::int64_t>> m_LogEventLongCache;
    Cache<CacheToReportEvent<EventValue>> m_LogEventDicCache;
};
