/*
 * Builds the wait awaiters and the combinators that wait on several tasks. The wait functions pack
 * a TaskWait through Make; await_ready settles what it can at once and the scheduler does the
 * rest. The combinators work on task cores, without the result type: WaitForAll awaits them one
 * after another, while WaitForAny starts a helper coroutine per core and lets the helpers race for
 * one completion source.
 */
#include "Engine/Tasks/Tasks.h"

#include "Engine/Core/Exceptions.h"

namespace Engine
{

namespace detail
{

void RethrowFirstFailure(const std::vector<std::shared_ptr<TaskCoreBase>>& cores)
{
    bool canceled = false;
    std::exception_ptr fault;
    for (const auto& core : cores)
    {
        if (!core)
            continue;
        // Done even after a fault has been found, so faults that are not rethrown here are not
        // logged when their cores die.
        core->MarkObserved();
        // List order decides, not time: for canceled, fault A, fault B the caller gets A.
        if (core->status() == TaskStatus::Faulted && !fault)
            fault = core->error();
        canceled = canceled || core->status() == TaskStatus::Canceled;
    }
    if (fault)
        std::rethrow_exception(fault);
    if (canceled)
        throw OperationCanceledException();
}

Task<> WaitForAll(std::vector<std::shared_ptr<TaskCoreBase>> cores)
{
    for (const auto& core : cores)
    {
        CompletionAwaiter done(core);
        co_await done;
    }
    // Outcomes are examined only after the loop, so an early fault does not cut short the wait for
    // the others.
    RethrowFirstFailure(cores);
}

namespace
{

// Parameters are taken by value because they must live in the coroutine frame, which can outlast
// the call that started it.
Task<> SignalWhenDone(std::shared_ptr<TaskCoreBase> core, TaskCompletionSource<std::size_t> first, std::size_t index)
{
    CompletionAwaiter done(std::move(core));
    co_await done;
    first.TrySetResult(index);
}

} // namespace

Task<std::size_t> WaitForAny(std::vector<std::shared_ptr<TaskCoreBase>> cores)
{
    // Thrown inside a coroutine, so it faults the returned task. Without the check no helper would
    // start and the wait would never end.
    if (cores.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    TaskCompletionSource<std::size_t> first;
    for (std::size_t i = 0; i < cores.size(); ++i)
        SignalWhenDone(cores[i], first, i).Forget();
    Task<std::size_t> winner = first.task();
    co_return co_await winner;
}

} // namespace detail

namespace Tasks
{

bool WaitAwaiter::await_ready()
{
    // The token comes first, so a wait that is already cancelled does not call its predicate.
    if (m_Wait.token.IsCancellationRequested())
    {
        m_Error = std::make_exception_ptr(OperationCanceledException());
        return true;
    }
    // Timed waits suspend even when their length is zero.
    if (m_Wait.kind != TaskWait::Kind::Until && m_Wait.kind != TaskWait::Kind::While)
        return false;
    try
    {
        return m_Wait.predicate() == (m_Wait.kind == TaskWait::Kind::Until);
    }
    catch (...)
    {
        m_Error = std::current_exception();
        // Returning true skips the suspension, and await_resume rethrows the stored exception at
        // once.
        return true;
    }
}

namespace
{

WaitAwaiter Make(TaskWait::Kind kind, CancellationToken token, int frames = 0, float seconds = 0.0f,
                 std::function<bool()> predicate = nullptr)
{
    TaskWait wait;
    wait.kind = kind;
    wait.frames = frames;
    wait.seconds = seconds;
    wait.predicate = std::move(predicate);
    wait.token = std::move(token);
    return WaitAwaiter(std::move(wait));
}

TaskWait::Kind KindOf(DelayType type)
{
    switch (type)
    {
    case DelayType::Unscaled:
        return TaskWait::Kind::Unscaled;
    case DelayType::Realtime:
        return TaskWait::Kind::Realtime;
    // Leaves the switch for the shared return, which also covers values outside the enum.
    case DelayType::Scaled:
        break;
    }
    return TaskWait::Kind::Scaled;
}

} // namespace

WaitAwaiter Yield(CancellationToken token)
{
    return Make(TaskWait::Kind::Yield, std::move(token));
}

WaitAwaiter NextFrame(CancellationToken token)
{
    return Make(TaskWait::Kind::NextFrame, std::move(token));
}

WaitAwaiter DelayFrame(int frames, CancellationToken token)
{
    return Make(TaskWait::Kind::Frames, std::move(token), frames);
}

WaitAwaiter Delay(float seconds, DelayType type, CancellationToken token)
{
    return Make(KindOf(type), std::move(token), 0, seconds);
}

WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token)
{
    return Make(TaskWait::Kind::Until, std::move(token), 0, 0.0f, std::move(predicate));
}

WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token)
{
    return Make(TaskWait::Kind::While, std::move(token), 0, 0.0f, std::move(predicate));
}

Task<> WhenAll(std::vector<Task<>> tasks)
{
    // The cores hold the outcomes, so the task handles may go when this call returns.
    return detail::WaitForAll(detail::CoresOf(tasks));
}

Task<std::size_t> WhenAny(std::vector<Task<>> tasks)
{
    return detail::WaitForAny(detail::CoresOf(tasks));
}

} // namespace Tasks

} // namespace Engine
