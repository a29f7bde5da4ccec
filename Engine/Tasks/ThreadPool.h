#pragma once
// The small worker pool behind Tasks::SwitchToThreadPool: a few threads (half the cores, 2 to 4) started on first
// use, one locked FIFO queue of suspended frames. A frame resumed on a worker runs there until it suspends again;
// its binding to an engine object is not checked there (liveness is main-thread state). Workers stop and join at
// process exit.
#include <coroutine>
#include <cstddef>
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
    static bool IsWorkerThread();
    static std::size_t workerCount();
    // Removes the frames still queued (a World reset destroys them); frames already running are left alone.
    static std::vector<Job> TakePending();
};

} // namespace Engine
