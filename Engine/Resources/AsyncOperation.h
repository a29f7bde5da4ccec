#pragma once
// Base of the engine's asynchronous requests (resource loads now, bundle loads later). Owned through
// std::shared_ptr: the issuer keeps it alive until it completes, callers keep it as long as they look at it.
// Completion happens on the main thread, never inside the call that started the operation: isDone turns true and
// the `completed` handlers run in order, each guarded. A handler added after completion runs at once, so nobody
// misses the event. In a Task, `co_await operation` resumes on the main thread once it completes (a completed one
// does not suspend). Main thread only.
#include "Engine/Events/Delegate.h"
#include "Engine/Tasks/TaskCompletionSource.h"

#include <memory>
#include <vector>

namespace Engine
{

class AsyncOperation
{
public:
    using Handler = Action<AsyncOperation&>;

    class CompletedEvent
    {
    public:
        CompletedEvent& operator+=(Handler handler);
        CompletedEvent& operator-=(const Handler& handler);

    private:
        friend class AsyncOperation;
        explicit CompletedEvent(AsyncOperation& owner) : m_Owner(owner) {}
        AsyncOperation& m_Owner;
        std::vector<Handler> m_Handlers;
    };

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return m_Done; }
    // 0..1; 1 exactly when done.
    virtual float progress() const { return m_Done ? 1.0f : 0.0f; }

    CompletedEvent completed{*this};

protected:
    // Marks the operation done and runs the handlers; later calls do nothing.
    void Complete();

private:
    bool m_Done = false;
};

inline detail::TaskAwaiter<void> operator co_await(const std::shared_ptr<AsyncOperation>& operation)
{
    TaskCompletionSource<> source;
    operation->completed += [source](AsyncOperation&) mutable { source.TrySetResult(); };
    return source.task().operator co_await();
}

} // namespace Engine
