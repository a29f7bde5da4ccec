#pragma once
// Event<Args...>: a multicast list of Action<Args...> invoked in the order they were added.
// The list is copy-on-write: += and -= build a new list, Invoke walks the list it saw when it started. So a handler
// that adds or removes handlers (itself included) during Invoke is safe, and, as with multicast delegates,
// the change takes effect from the next Invoke. A handler bound to an engine object that has been destroyed is
// skipped. -= removes the last equal occurrence; removing an absent handler
// does nothing. An exception thrown by a handler propagates to the caller of Invoke and skips the handlers after it
// (callers that must isolate listeners wrap each one; the frame loop guards the whole callback).
// Main thread only, like the objects whose methods it calls.
#include "Engine/Events/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

template <class... A>
class Event
{
public:
    using Handler = Action<A...>;

    Event& operator+=(Handler handler)
    {
        if (!handler)
            return *this;
        auto next = m_List ? std::make_shared<List>(*m_List) : std::make_shared<List>();
        next->push_back(std::move(handler));
        m_List = std::move(next);
        return *this;
    }

    Event& operator-=(const Handler& handler)
    {
        if (!m_List)
            return *this;
        auto found = std::find(m_List->rbegin(), m_List->rend(), handler);
        if (found == m_List->rend())
            return *this;
        auto next = std::make_shared<List>(*m_List);
        next->erase(next->begin() + (std::distance(found, m_List->rend()) - 1));
        m_List = next->empty() ? nullptr : std::move(next);
        return *this;
    }

    void Invoke(A... args) const
    {
        std::shared_ptr<const List> list = m_List;
        if (!list)
            return;
        for (const Handler& handler : *list)
            if (handler.targetAlive())
                handler(args...);
    }

    void operator()(A... args) const { Invoke(std::forward<A>(args)...); }

    bool Contains(const Handler& handler) const
    {
        return m_List && std::find(m_List->begin(), m_List->end(), handler) != m_List->end();
    }

    std::size_t Count() const { return m_List ? m_List->size() : 0; }
    bool empty() const { return !m_List; }
    void Clear() { m_List.reset(); }

private:
    using List = std::vector<Handler>;
    std::shared_ptr<const List> m_List;
};

} // namespace Engine
