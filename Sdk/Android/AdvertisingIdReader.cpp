/*
 * Answers advertising-id requests in arrival order from a worker thread. Read stamps each callback
 * with a due time and queues it, Run waits until the front one is due, and Answer invokes it.
 * Queue, stop flag and settings live in a State that the reader and the worker both own, guarded
 * by its mutex.
 */
#include "Sdk/Android/AdvertisingIdReader.h"

#include "Engine/Android/AndroidJavaProxy.h"
#include "Engine/Core/Debug.h"

#include <string>

namespace Sdk
{

AdvertisingIdReader::AdvertisingIdReader(std::shared_ptr<StableId> id, bool limitAdTracking,
                                         std::chrono::milliseconds delay)
    : m_State(std::make_shared<State>())
{
    m_State->id = std::move(id);
    m_State->limitAdTracking = limitAdTracking;
    m_State->delay = delay;
}

AdvertisingIdReader::~AdvertisingIdReader()
{
    {
        std::lock_guard lock(m_State->mutex);
        m_State->stopping = true;
    }
    m_State->wake.notify_all();
    if (!m_Worker.joinable())
        return;
    // When an answer releases the last reference to the reader, this runs on the worker itself,
    // and a thread cannot join itself. Detached, it finishes the answer, sees the stop flag and
    // returns.
    if (m_Worker.get_id() == std::this_thread::get_id())
        m_Worker.detach();
    else
        m_Worker.join();
}

void AdvertisingIdReader::Read(Engine::JavaProxyPtr callback)
{
    {
        std::lock_guard lock(m_State->mutex);
        m_State->queue.push_back(Pending{std::move(callback), std::chrono::steady_clock::now() + m_State->delay});
        // Captures the shared state and not this, since the reader may be gone while the worker
        // still runs.
        if (!m_Worker.joinable())
            m_Worker = std::thread([state = m_State] { Run(state); });
    }
    m_State->wake.notify_all();
}

void AdvertisingIdReader::Run(const std::shared_ptr<State>& state)
{
    std::unique_lock lock(state->mutex);
    while (true)
    {
        state->wake.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
        if (state->stopping)
            return;
        // Returns true only when stopping; false means the due time has passed. Waiting for the
        // front is enough because the delay is the same for each request, so later ones are never
        // due earlier.
        if (state->wake.wait_until(lock, state->queue.front().due, [&] { return state->stopping; }))
            return;
        Pending next = std::move(state->queue.front());
        state->queue.pop_front();
        lock.unlock();
        // Called without the lock, so the callback can call Read or release the reader without
        // deadlocking.
        Answer(*state, next.callback);
        next.callback.reset(); // the proxy (and what it holds) is released off the lock
        lock.lock();
    }
}

void AdvertisingIdReader::Answer(State& state, const Engine::JavaProxyPtr& callback)
{
    try
    {
        callback->Invoke("onResult", Engine::JavaArgs{Engine::JavaValue(state.id->Get()), state.limitAdTracking});
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning(std::string("[GAIDReader] the callback failed: ") + e.what());
    }
}

} // namespace Sdk
