#pragma once
// The small worker pool behind Tasks::SwitchToThreadPool: a few threads (half the cores, 2 to 4) started on first
// use, one locked FIFO queue of suspended frames and plain jobs. A frame resumed on a worker runs there until it
// suspends again; its binding to an engine object is not checked there (liveness is main-thread state). A plain job
// (Post) runs in the engine's guard, so its exception is logged on the worker, and is destroyed there after it ran.
// Workers stop and join at process exit; work still queued then is dropped.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine
{

class TaskPromiseBase;

class ThreadPool
{
public:
    struct Job
    {
        std::coroutine_handle<> handle;
        TaskPromiseBase* promise = nullptr;
    };

    static void Enqueue(Job job);
    // Any thread.
    static void Post(std::function<void()> action);
    static bool IsWorkerThread();
    static std::size_t workerCount();
    // Removes the work still queued (World reset): returns the frames, which the reset destroys, and drops the plain
    // jobs; work already running is left alone.
    static std::vector<Job> TakePending();
};

} // namespace Engine
