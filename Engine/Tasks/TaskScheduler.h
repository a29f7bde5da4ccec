#pragma once
// The main-thread side of the task library: the list of suspended awaiters, and the Tasks phase of the frame.
// Tasks phase order: awaiters due (in the order they started waiting), then frames handed over from other threads
// (SwitchToMainThread, tasks completed on workers), then MainThreadDispatcher's posts.
// - Yield and zero waits end at the next Tasks phase; NextFrame in the first Tasks phase of a later frame;
// DelayFrame(n)
//   in the Tasks phase of frame (current + n); Delay at the first Tasks phase at or past its deadline on its clock.
// - A waiter whose task is bound to a destroyed object is destroyed instead of resumed (its task ends Canceled).
// - A cancelled token ends its wait at the next Tasks phase with OperationCanceledException.
// - World::Reset (and Reset here) destroys every waiting frame, the frames queued for the thread pool and for the
//   main thread, and pending posts; awaiters of those tasks are destroyed in turn, never resumed.
// Main thread only, except Resume, which any thread may call.
#include "Engine/Tasks/CancellationToken.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>

namespace Engine
{

class TaskPromiseBase;

struct TaskWait
{
    enum class Kind
    {
        Yield,
        NextFrame,
        Frames,
        Scaled,
        Unscaled,
        Realtime,
        Until,
        While,
    };
    Kind kind = Kind::Yield;
    int frames = 0;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    CancellationToken token;
};

class TaskScheduler
{
public:
    // Installs the Tasks phase handler and the World reset; done on first use, callable early by the host so that
    // posts from other threads run before the main thread first touches a task.
    static void Install();

    // Suspends `handle` until `wait` ends; `error` (in the awaiter) receives a cancellation or predicate exception.
    // From another thread the wait is handed to the main thread and starts at its next Tasks phase.
    static void Wait(std::coroutine_handle<> handle, TaskPromiseBase* promise, TaskWait wait,
                     std::exception_ptr* error);

    // Resumes a frame whose awaited thing completed: at once on the main thread (after the binding check, and never
    // during a reset), from another thread at the next Tasks phase.
    static void Resume(std::coroutine_handle<> handle, TaskPromiseBase* promise);

    // Destroys a suspended task frame and ends its task Canceled with `error`.
    static void CancelFrame(std::coroutine_handle<> handle, TaskPromiseBase* promise, std::exception_ptr error);

    static std::size_t waitingCount();
    static void Reset();
};

} // namespace Engine
