#pragma once
// The shared state behind Task<T>, and the promise base every task coroutine derives from.
// - TaskCore is shared by the coroutine (until it ends), every Task handle and every awaiter. Its outcome is written
//   once, before the completion is published by swapping the awaiter list for the "done" mark (acquire/release),
//   so a task may complete on any thread while being awaited from another.
// - Awaiters are intrusive list nodes living in the awaiting frame; any number may wait on one task.
// - A task that faulted and was never awaited (dropped or Forget()) logs its exception when the last reference
//   goes; OperationCanceledException makes a task Canceled and is never logged.
// - TaskPromiseBase binds a coroutine to an Engine::Object when its first parameter is one (by reference or
//   pointer; member functions get *this there). Before a bound frame is resumed on the main thread the binding is
//   checked; if the object is gone the frame is destroyed instead and the task ends Canceled.
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Engine
{

enum class TaskStatus
{
    Pending,
    Succeeded,
    Faulted,
    Canceled,
};

class TaskPromiseBase;

namespace detail
{

struct TaskContinuation
{
    TaskContinuation* next = nullptr;
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr; // the awaiting task's promise, or null for other coroutine types
};

template <class P>
TaskPromiseBase* PromiseOf(std::coroutine_handle<P> handle)
{
    if constexpr (std::is_base_of_v<TaskPromiseBase, P>)
        return &handle.promise();
    else
        return nullptr;
}

class TaskCoreBase
{
public:
    TaskCoreBase() = default;
    TaskCoreBase(const TaskCoreBase&) = delete;
    TaskCoreBase& operator=(const TaskCoreBase&) = delete;
    virtual ~TaskCoreBase();

    bool IsCompleted() const { return m_Head.load(std::memory_order_acquire) == Done(); }
    TaskStatus status() const { return IsCompleted() ? m_Status : TaskStatus::Pending; }

    // Registers an awaiter; false when the task has already completed (the awaiter then goes on at once).
    bool AddContinuation(TaskContinuation* node);
    // Publishes the outcome and resumes the awaiters (see TaskScheduler::Resume). Call once.
    void Complete(TaskStatus status, std::exception_ptr error);
    // For sources that may race: the first caller wins the right to complete.
    bool TryClaim() { return !m_Claimed.exchange(true, std::memory_order_acq_rel); }

    void MarkObserved() { m_Observed.store(true, std::memory_order_relaxed); }
    // Completed tasks only.
    const std::exception_ptr& error() const { return m_Error; }
    void RethrowIfFailed() const
    {
        if (m_Error)
            std::rethrow_exception(m_Error);
    }

private:
    void* Done() const { return const_cast<TaskCoreBase*>(this); }

    std::atomic<void*> m_Head{nullptr}; // TaskContinuation list, or Done()
    std::atomic<bool> m_Claimed{false};
    std::atomic<bool> m_Observed{false};
    TaskStatus m_Status = TaskStatus::Pending;
    std::exception_ptr m_Error;
};

template <class T>
class TaskCore : public TaskCoreBase
{
public:
    std::optional<T> value;
};

template <>
class TaskCore<void> : public TaskCoreBase
{
};

// Canceled for OperationCanceledException, Faulted for anything else.
TaskStatus ClassifyError(const std::exception_ptr& error);
std::exception_ptr OwnerDestroyedError();

} // namespace detail

class TaskPromiseBase
{
public:
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    // Main thread only.
    bool CanResume() const { return !m_Bound || m_Owner.alive(); }
    const std::shared_ptr<detail::TaskCoreBase>& core() const { return m_Core; }

    void unhandled_exception() noexcept { m_Error = std::current_exception(); }

protected:
    explicit TaskPromiseBase(std::shared_ptr<detail::TaskCoreBase> core) : m_Core(std::move(core)) {}

    template <class First>
    void BindTo(First& first)
    {
        using F = std::remove_cv_t<First>;
        if constexpr (std::is_base_of_v<Object, F>)
            Bind(&first);
        else if constexpr (std::is_pointer_v<F> &&
                           std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<F>>>)
            Bind(first);
    }

private:
    template <class P>
    friend struct TaskFinalAwaiter;

    void Bind(const Object* owner)
    {
        if (!owner)
            return;
        m_Owner = Ref<Object>(const_cast<Object*>(owner));
        m_Bound = true;
    }

    std::shared_ptr<detail::TaskCoreBase> m_Core;
    Ref<Object> m_Owner;
    bool m_Bound = false;

protected:
    std::exception_ptr m_Error;
};

// Ends a task: the frame is destroyed first (so nothing that resumes next can see it), then the outcome is published.
template <class P>
struct TaskFinalAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<P> handle) noexcept
    {
        TaskPromiseBase& promise = handle.promise();
        std::shared_ptr<detail::TaskCoreBase> core = std::move(promise.m_Core);
        std::exception_ptr error = std::move(promise.m_Error);
        TaskStatus status = error ? detail::ClassifyError(error) : TaskStatus::Succeeded;
        handle.destroy();
        core->Complete(status, std::move(error));
    }
    void await_resume() const noexcept {}
};

} // namespace Engine
