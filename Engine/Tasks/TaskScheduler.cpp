/*
 * Keeps suspended coroutine frames until their wait ends and resumes them on the main thread. Wait
 * stores a frame in the main-thread list, or in a mutex-guarded incoming list when called from
 * another thread; RunTasksPhase merges the two, then resumes, cancels or keeps each entry. Resume
 * is the direct path for completed tasks and falls back to a zero wait off the main thread. Reset
 * empties both lists and the thread pool's queue, destroying task frames instead of resuming them.
 */
#include "Engine/Tasks/TaskScheduler.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Tasks/MainThreadDispatcher.h"
#include "Engine/Tasks/TaskCore.h"
#include "Engine/Tasks/ThreadPool.h"

#include <iterator>
#include <mutex>
#include <vector>

namespace Engine
{

namespace
{

using Kind = TaskWait::Kind;

struct Waiter
{
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise = nullptr;
    TaskWait wait;
    // Points into the suspended awaiter, so it is valid only until the frame is resumed or
    // destroyed; null for frames handed over by Resume.
    std::exception_ptr* error = nullptr;
    long pass = 0; // Tasks phases run when the wait started
    int frame = 0; // frame when the wait started
    double deadline = 0.0;
};

struct Scheduler
{
    std::vector<Waiter> waiters; // main thread
    // Buffers of the Tasks phase, kept between frames so a frame allocates nothing.
    std::vector<Waiter> batch;
    std::vector<Waiter> keep;
    long pass = 0;
    // A count above zero while Reset runs, so a nested Reset does not end the outer one's state.
    int resetting = 0;

    std::mutex mutex; // guards incoming
    std::vector<Waiter> incoming;
};

Scheduler& S()
{
    static Scheduler scheduler;
    return scheduler;
}

double Clock(Kind kind)
{
    switch (kind)
    {
    case Kind::Scaled:
        return Time::time();
    case Kind::Unscaled:
        return Time::unscaledTime();
    case Kind::Realtime:
        return Time::realtimeSinceStartupAsDouble();
    default:
        // Start still computes a deadline for kinds without a clock, but IsDue does not read it
        // for them.
        return 0.0;
    }
}

// Stamps the start of a wait with the main thread's clocks.
void Start(Waiter& w, long pass)
{
    w.pass = pass;
    w.frame = Time::frameCount();
    w.deadline = Clock(w.wait.kind) + w.wait.seconds;
}

bool Resetting()
{
    return S().resetting > 0 || World::isResetting();
}

enum class Due
{
    No,
    Yes,
    Failed,
};

Due TestPredicate(Waiter& w, bool wanted)
{
    try
    {
        return w.wait.predicate() == wanted ? Due::Yes : Due::No;
    }
    catch (...)
    {
        *w.error = std::current_exception();
        return Due::Failed;
    }
}

Due IsDue(Waiter& w, long pass)
{
    switch (w.wait.kind)
    {
    case Kind::Yield:
        return pass > w.pass ? Due::Yes : Due::No;
    case Kind::NextFrame:
        return Time::frameCount() > w.frame ? Due::Yes : Due::No;
    case Kind::Frames:
        // Both tests matter: with frames at 0 the frame test passes at once and the pass test
        // still holds the wait until the next phase. Started in frame 10 with frames at 3, it is
        // due from frame 13.
        return pass > w.pass && Time::frameCount() >= w.frame + w.wait.frames ? Due::Yes : Due::No;
    case Kind::Scaled:
    case Kind::Unscaled:
    case Kind::Realtime:
        // A 0.5 second wait started at clock 2.0 has deadline 2.5 and ends in the first later
        // phase that reads 2.5 or more.
        return pass > w.pass && Clock(w.wait.kind) >= w.deadline ? Due::Yes : Due::No;
    case Kind::Until:
        return TestPredicate(w, true);
    case Kind::While:
        return TestPredicate(w, false);
    }
    return Due::No;
}

void DestroyWaiter(const Waiter& w)
{
    if (w.promise)
        TaskScheduler::CancelFrame(w.handle, w.promise, std::make_exception_ptr(OperationCanceledException()));
}

void RunTasksPhase()
{
    Scheduler& s = S();
    long pass = ++s.pass;
    std::vector<Waiter>& batch = s.batch;
    std::vector<Waiter>& keep = s.keep;
    // The swap leaves waiters empty, so waits started by frames resumed below gather there and are
    // not tested in this phase.
    batch.swap(s.waiters);
    {
        std::lock_guard lock(s.mutex);
        for (Waiter& w : s.incoming)
        {
            Start(w, pass - 1); // handed over before this phase: due now when its wait is zero
            batch.push_back(std::move(w));
        }
        s.incoming.clear();
    }
    for (Waiter& w : batch)
    {
        // The binding is checked before the token and the predicate, so neither the frame nor its
        // predicate runs once the owner is gone.
        if (w.promise && !w.promise->CanResume())
        {
            TaskScheduler::CancelFrame(w.handle, w.promise, detail::OwnerDestroyedError());
            continue;
        }
        if (w.wait.token.IsCancellationRequested())
        {
            // Filled before the resume, since the awaiter rethrows from this slot and the frame
            // may be gone afterwards.
            if (w.error)
                *w.error = std::make_exception_ptr(OperationCanceledException());
            w.handle.resume();
            continue;
        }
        // Failed resumes just like Yes; the awaiter then finds the predicate's exception in its
        // error slot.
        if (IsDue(w, pass) == Due::No)
            keep.push_back(std::move(w));
        else
            w.handle.resume();
    }
    batch.clear();
    // Waits started during this phase go after the ones still pending from before.
    keep.insert(keep.end(), std::make_move_iterator(s.waiters.begin()), std::make_move_iterator(s.waiters.end()));
    s.waiters.clear();
    s.waiters.swap(keep);
    MainThreadDispatcher::RunPending();
}

} // namespace

void TaskScheduler::Install()
{
    // The static initializer runs once, so repeated calls do not register the handlers again.
    static const bool installed = []
    {
        Player::AddPhaseHandler(FramePhase::Tasks, RunTasksPhase);
        World::RegisterReset("Engine.Tasks", Reset);
        return true;
    }();
    (void)installed;
}

void TaskScheduler::Wait(std::coroutine_handle<> handle, TaskPromiseBase* promise, TaskWait wait,
                         std::exception_ptr* error)
{
    Waiter w{handle, promise, std::move(wait), error};
    Scheduler& s = S();
    if (!MainThreadDispatcher::IsMainThread())
    {
        // The start is not stamped here: the next phase does it on the main thread, so a delay
        // counts from that phase and not from this call.
        std::lock_guard lock(s.mutex);
        s.incoming.push_back(std::move(w));
        return;
    }
    Install();
    // s.pass is the number of the latest phase begun. A yield made after phase 7 stores 7 and ends
    // in phase 8; one made during phase 8 stores 8 and ends in phase 9.
    Start(w, s.pass);
    s.waiters.push_back(std::move(w));
}

void TaskScheduler::Resume(std::coroutine_handle<> handle, TaskPromiseBase* promise)
{
    if (!MainThreadDispatcher::IsMainThread())
    {
        Wait(handle, promise, TaskWait{}, nullptr);
        return;
    }
    Install();
    if (Resetting())
    {
        if (promise)
            CancelFrame(handle, promise, std::make_exception_ptr(OperationCanceledException()));
        return;
    }
    if (promise && !promise->CanResume())
    {
        CancelFrame(handle, promise, detail::OwnerDestroyedError());
        return;
    }
    handle.resume();
}

void TaskScheduler::CancelFrame(std::coroutine_handle<> handle, TaskPromiseBase* promise, std::exception_ptr error)
{
    // Copied out first, because destroying the frame also destroys the promise that holds this
    // pointer. Completing comes last, so awaiters resumed by it cannot see the dying frame.
    std::shared_ptr<detail::TaskCoreBase> core = promise->core();
    handle.destroy();
    if (core)
        core->Complete(TaskStatus::Canceled, std::move(error));
}

std::size_t TaskScheduler::waitingCount()
{
    Scheduler& s = S();
    std::lock_guard lock(s.mutex);
    return s.waiters.size() + s.incoming.size();
}

void TaskScheduler::Reset()
{
    Scheduler& s = S();
    // Raised before any frame is destroyed: CancelFrame completes the task, which passes its
    // awaiters to Resume, and Resume then cancels them too instead of running them.
    ++s.resetting;
    // Destroying a frame can drop the last handle of another task and so end more waits: repeat until quiet.
    for (;;)
    {
        std::vector<Waiter> dropped;
        dropped.swap(s.waiters);
        {
            std::lock_guard lock(s.mutex);
            for (Waiter& w : s.incoming)
                dropped.push_back(std::move(w));
            s.incoming.clear();
        }
        // Frames still queued for the pool are wrapped as zero waits so that the loop below
        // destroys them the same way.
        for (const ThreadPool::Job& job : ThreadPool::TakePending())
            dropped.push_back(Waiter{job.handle, job.promise, TaskWait{}, nullptr});
        if (dropped.empty())
            break;
        for (const Waiter& w : dropped)
            DestroyWaiter(w);
    }
    MainThreadDispatcher::Clear();
    --s.resetting;
}

} // namespace Engine
