/*
 * Stores completion handlers until the operation finishes, then runs them once; later additions
 * run immediately.
 */
#include "Engine/Resources/AsyncOperation.h"

#include "Engine/Core/Guard.h"

#include <algorithm>

namespace Engine
{

AsyncOperation::CompletedEvent& AsyncOperation::CompletedEvent::operator+=(Handler handler)
{
    if (!handler)
        return *this;
    if (m_Owner.m_Done)
        InvokeGuarded([&] { handler(m_Owner); });
    else
        m_Handlers.push_back(std::move(handler));
    return *this;
}

AsyncOperation::CompletedEvent& AsyncOperation::CompletedEvent::operator-=(const Handler& handler)
{
    // Searches from the back, so a handler added twice loses its latest copy.
    auto found = std::find(m_Handlers.rbegin(), m_Handlers.rend(), handler);
    if (found != m_Handlers.rend())
        m_Handlers.erase(std::next(found).base());
    return *this;
}

void AsyncOperation::Complete()
{
    if (m_Done)
        return;
    m_Done = true;
    // Moved out first, so handlers that add or remove others cannot disturb this loop.
    std::vector<Handler> handlers = std::move(completed.m_Handlers);
    completed.m_Handlers.clear();
    for (Handler& handler : handlers)
        InvokeGuarded([&] { handler(*this); });
}

} // namespace Engine
