#pragma once
// TaskCompletionSource<T>: a Task completed by hand, the bridge from callback-style completions (a tween's complete
// callback, a request's done callback) to co_await: capture a copy of the source in the callback, call
// TrySetResult there, and await task(). Copies share one task. The first TrySet* wins (thread-safe); later ones
// return false. Completing on the main thread resumes the awaiters inline, from another thread at the next Tasks
// phase. When the last copy goes away without completing, the task ends Canceled, so no awaiter waits forever for
// a producer that no longer exists.
#include "Engine/Core/Exceptions.h"
#include "Engine/Tasks/Task.h"

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine
{

template <class T = void>
class TaskCompletionSource
{
public:
    TaskCompletionSource() : m_State(std::make_shared<State>()) {}

    Task<T> task() const { return Task<T>(m_State->core); }

    template <class U = T>
    requires(!std::is_void_v<T> && std::is_constructible_v<T, U&&>) bool TrySetResult(U&& value)
    {
        std::shared_ptr<detail::TaskCore<T>> core = m_State->core;
        if (!core->TryClaim())
            return false;
        core->value.emplace(std::forward<U>(value));
        core->Complete(TaskStatus::Succeeded, nullptr);
        return true;
    }

    bool TrySetResult() requires std::is_void_v<T> { return Finish(m_State->core, TaskStatus::Succeeded, nullptr); }

    // A null exception is refused (returns false).
    bool TrySetException(std::exception_ptr error)
    {
        if (!error)
            return false;
        TaskStatus status = detail::ClassifyError(error);
        return Finish(m_State->core, status, std::move(error));
    }

    bool TrySetCanceled()
    {
        return Finish(m_State->core, TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
    }

private:
    struct State
    {
        std::shared_ptr<detail::TaskCore<T>> core = std::make_shared<detail::TaskCore<T>>();
        State() = default;
        State(const State&) = delete;
        ~State() { Finish(core, TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException())); }
    };

    // Takes the core by value: completing may resume code that destroys this source.
    static bool Finish(std::shared_ptr<detail::TaskCore<T>> core, TaskStatus status, std::exception_ptr error)
    {
        if (!core->TryClaim())
            return false;
        core->Complete(status, std::move(error));
        return true;
    }

    std::shared_ptr<State> m_State;
};

} // namespace Engine
