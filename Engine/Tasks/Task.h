#pragma once
// Task<T> / Task<>: an awaitable coroutine that starts eagerly and runs synchronously until its first suspension.
// - A Task is a shared handle to the outcome (copies share it); the coroutine frame owns itself and is freed as
//   soon as the body ends, before anyone awaiting it is resumed.
// - co_await returns the value or rethrows the exception; any number of coroutines may await one task, and a
//   completed task may be awaited again. Awaiting an lvalue task copies the value, an rvalue task moves it.
// - Where an await resumes: a task that completes on the main thread resumes its awaiters inline; one that
//   completes on a worker hands them to the main thread (next Tasks phase), because that is where game code and
//   liveness checks belong. An awaiter of an already completed task just goes on, on its own thread.
// - Forget() (or dropping every handle without awaiting) makes the task fire-and-forget: it still runs to its end,
//   and an exception other than OperationCanceledException is logged when it ends.
// - Lifetime rule: a coroutine whose first parameter is an Engine::Object (member functions: *this) is bound to
//   that object (see TaskCore.h). If the object is destroyed while the task is suspended on the main thread, its
//   frame is destroyed instead of resumed and its awaiters see OperationCanceledException. Lambdas are not bound:
//   capture Ref<>s and check them after each await.
// - A default-constructed Task is already completed (with T{} for a value task).
#include "Engine/Tasks/TaskCore.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Engine
{

template <class T = void>
class Task;

namespace detail
{

template <class T>
class TaskPromise : public TaskPromiseBase
{
public:
    TaskPromise() : TaskPromiseBase(std::make_shared<TaskCore<T>>()) {}
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&...) : TaskPromise()
    {
        BindTo(first);
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }

    template <class U>
    void return_value(U&& value)
    {
        static_cast<TaskCore<T>&>(*core()).value.emplace(std::forward<U>(value));
    }
};

template <>
class TaskPromise<void> : public TaskPromiseBase
{
public:
    TaskPromise() : TaskPromiseBase(std::make_shared<TaskCore<void>>()) {}
    template <class First, class... Rest>
    explicit TaskPromise(First& first, Rest&...) : TaskPromise()
    {
        BindTo(first);
    }

    Task<void> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    TaskFinalAwaiter<TaskPromise> final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
};

template <class T>
T TakeResult(TaskCore<T>* core, bool move)
{
    if (!core)
    {
        if constexpr (std::is_void_v<T>)
            return;
        else
            return T{};
    }
    core->MarkObserved();
    core->RethrowIfFailed();
    if constexpr (std::is_void_v<T>)
        return;
    else if (move)
        return std::move(*core->value);
    else
        return *core->value;
}

template <class T>
class TaskAwaiter
{
public:
    TaskAwaiter(std::shared_ptr<TaskCore<T>> core, bool move) : m_Core(std::move(core)), m_Move(move) {}

    bool await_ready() const noexcept { return !m_Core || m_Core->IsCompleted(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) noexcept
    {
        m_Node.handle = handle;
        m_Node.promise = PromiseOf(handle);
        return m_Core->AddContinuation(&m_Node);
    }
    T await_resume() { return TakeResult<T>(m_Core.get(), m_Move); }

private:
    std::shared_ptr<TaskCore<T>> m_Core;
    TaskContinuation m_Node;
    bool m_Move;
};

// Waits for a task to end without taking its outcome (WhenAll, WhenAny).
class CompletionAwaiter
{
public:
    explicit CompletionAwaiter(std::shared_ptr<TaskCoreBase> core) : m_Core(std::move(core)) {}

    bool await_ready() const noexcept { return !m_Core || m_Core->IsCompleted(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) noexcept
    {
        m_Node.handle = handle;
        m_Node.promise = PromiseOf(handle);
        return m_Core->AddContinuation(&m_Node);
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<TaskCoreBase> m_Core;
    TaskContinuation m_Node;
};

} // namespace detail

template <class T>
class [[nodiscard]] Task
{
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    Task() = default;

    TaskStatus status() const { return m_Core ? m_Core->status() : TaskStatus::Succeeded; }
    bool IsCompleted() const { return status() != TaskStatus::Pending; }

    // The outcome of a completed task: its value, or its exception rethrown. Throws std::logic_error while pending.
    T GetResult() const
    {
        if (!IsCompleted())
            throw std::logic_error("Task::GetResult on a task that has not completed");
        return detail::TakeResult<T>(m_Core.get(), false);
    }

    void Forget() { m_Core.reset(); }

    detail::TaskAwaiter<T> operator co_await() const& noexcept { return {m_Core, false}; }
    detail::TaskAwaiter<T> operator co_await() && noexcept { return {std::move(m_Core), true}; }

    // For WhenAll/WhenAny and adapters.
    detail::CompletionAwaiter Completion() const { return detail::CompletionAwaiter(m_Core); }
    const std::shared_ptr<detail::TaskCore<T>>& core() const { return m_Core; }
    explicit Task(std::shared_ptr<detail::TaskCore<T>> core) : m_Core(std::move(core)) {}

private:
    std::shared_ptr<detail::TaskCore<T>> m_Core;
};

namespace detail
{

template <class T>
Task<T> TaskPromise<T>::get_return_object()
{
    return Task<T>(std::static_pointer_cast<TaskCore<T>>(core()));
}

inline Task<void> TaskPromise<void>::get_return_object()
{
    return Task<void>(std::static_pointer_cast<TaskCore<void>>(core()));
}

} // namespace detail

} // namespace Engine
