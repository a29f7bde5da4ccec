#pragma once
// The awaiters of the task library. Each resumes on the main thread in the Tasks phase (TaskScheduler.h has the
// exact timing rules), except SwitchToThreadPool.
//   co_await Tasks::Yield();            next Tasks phase (this frame's when awaited before it, e.g. from Update)
//   co_await Tasks::NextFrame();        Tasks phase of a later frame
//   co_await Tasks::DelayFrame(n);      Tasks phase of frame (now + n)
//   co_await Tasks::Delay(s, type);     Scaled: game time (stops at timeScale 0); Unscaled: unscaled frame time;
//                                       Realtime: Time::realtimeSinceStartup
//   co_await Tasks::WaitUntil(pred) / WaitWhile(pred);   tested at once, then once per Tasks phase
//   co_await Tasks::SwitchToThreadPool();   go on on a pool worker
//   co_await Tasks::SwitchToMainThread();   from a worker: next Tasks phase; on the main thread: no-op
// Every wait takes an optional CancellationToken: cancelled before the await, it throws at once; cancelled while
// waiting, it throws OperationCanceledException at the next Tasks phase. A throwing predicate rethrows from the await.
// WhenAll waits for every task, then rethrows the first fault in list order, else OperationCanceledException if one
// was cancelled, else returns the values in order. WhenAny completes with the index of the first task to end
// (whatever its outcome; await that task for it); an empty list faults with std::invalid_argument.
#include "Engine/Tasks/CancellationToken.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Engine/Tasks/TaskScheduler.h"
#include "Engine/Tasks/ThreadPool.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Engine
{

enum class DelayType
{
    Scaled,
    Unscaled,
    Realtime,
};

namespace detail
{

// Rethrows as WhenAll reports: the first fault, else a cancellation. Marks every task observed.
void RethrowFirstFailure(const std::vector<std::shared_ptr<TaskCoreBase>>& cores);

template <class T>
std::vector<std::shared_ptr<TaskCoreBase>> CoresOf(const std::vector<Task<T>>& tasks)
{
    std::vector<std::shared_ptr<TaskCoreBase>> cores;
    cores.reserve(tasks.size());
    for (const Task<T>& task : tasks)
        cores.push_back(task.core());
    return cores;
}

Task<> WaitForAll(std::vector<std::shared_ptr<TaskCoreBase>> cores);
Task<std::size_t> WaitForAny(std::vector<std::shared_ptr<TaskCoreBase>> cores);

} // namespace detail

namespace Tasks
{

class WaitAwaiter
{
public:
    explicit WaitAwaiter(TaskWait wait) : m_Wait(std::move(wait)) {}

    bool await_ready();
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle)
    {
        TaskScheduler::Wait(handle, detail::PromiseOf(handle), std::move(m_Wait), &m_Error);
    }
    void await_resume() const
    {
        if (m_Error)
            std::rethrow_exception(m_Error);
    }

private:
    TaskWait m_Wait;
    std::exception_ptr m_Error;
};

class ThreadPoolAwaiter
{
public:
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const
    {
        ThreadPool::Enqueue({handle, detail::PromiseOf(handle)});
    }
    void await_resume() const noexcept {}
};

class MainThreadAwaiter
{
public:
    bool await_ready() const noexcept { return MainThreadDispatcher::IsMainThread(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const
    {
        TaskScheduler::Resume(handle, detail::PromiseOf(handle));
    }
    void await_resume() const noexcept {}
};

WaitAwaiter Yield(CancellationToken token = {});
WaitAwaiter NextFrame(CancellationToken token = {});
WaitAwaiter DelayFrame(int frames, CancellationToken token = {});
WaitAwaiter Delay(float seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
inline ThreadPoolAwaiter SwitchToThreadPool()
{
    return {};
}
inline MainThreadAwaiter SwitchToMainThread()
{
    return {};
}

Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    Task<> all = detail::WaitForAll(detail::CoresOf(tasks));
    co_await all;
    std::vector<T> values;
    values.reserve(tasks.size());
    for (const Task<T>& task : tasks)
        values.push_back(task.GetResult());
    co_return values;
}

template <class T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks)
{
    return detail::WaitForAny(detail::CoresOf(tasks));
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks);

} // namespace Tasks

} // namespace Engine
