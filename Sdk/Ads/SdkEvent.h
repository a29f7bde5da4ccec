#pragma once
// A multicast callback list of the ad SDKs that the game fills on the main thread while the SDK's thread raises
// it: subscribing, clearing and raising are locked, and the listeners run outside the lock on a copy of the list.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Sdk::Ads
{

template <typename... Args>
class SdkEvent
{
public:
    using Listener = std::function<void(Args...)>;

    SdkEvent& operator+=(Listener listener)
    {
        std::lock_guard guard(m_Lock);
        m_Listeners.push_back(std::move(listener));
        return *this;
    }

    void Clear()
    {
        std::vector<Listener> dropped;
        std::lock_guard guard(m_Lock);
        dropped.swap(m_Listeners);
    }

    bool empty() const
    {
        std::lock_guard guard(m_Lock);
        return m_Listeners.empty();
    }

    void Invoke(const Args&... args) const
    {
        std::vector<Listener> listeners;
        {
            std::lock_guard guard(m_Lock);
            listeners = m_Listeners;
        }
        for (const Listener& listener : listeners)
            listener(args...);
    }

private:
    mutable std::mutex m_Lock;
    std::vector<Listener> m_Listeners;
};

} // namespace Sdk::Ads
