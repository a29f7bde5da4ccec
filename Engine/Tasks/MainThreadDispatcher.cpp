/*
 * Passes work between threads through one mutex-guarded vector. Post appends to it, while
 * RunPending and Clear each swap the whole vector into a local one and deal with that after
 * unlocking.
 */
#include "Engine/Tasks/MainThreadDispatcher.h"

#include "Engine/Core/Guard.h"
#include "Engine/Tasks/TaskScheduler.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Engine
{

namespace
{

// The thread that runs static initialisation is the one that runs the frame loop.
const std::thread::id g_MainThread = std::this_thread::get_id();

struct Queue
{
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

} // namespace

void MainThreadDispatcher::Post(std::function<void()> action)
{
    // Empty functions are dropped here, so RunPending has none to call.
    if (!action)
        return;
    if (IsMainThread())
        TaskScheduler::Install();
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(action));
}

bool MainThreadDispatcher::IsMainThread()
{
    return std::this_thread::get_id() == g_MainThread;
}

std::size_t MainThreadDispatcher::pendingCount()
{
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.pending.size();
}

void MainThreadDispatcher::RunPending()
{
    std::vector<std::function<void()>> batch;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.pending);
    }
    for (const std::function<void()>& action : batch)
        InvokeGuarded(action);
}

void MainThreadDispatcher::Clear()
{
    // Outlives the inner lock scope, so captured objects are destroyed after unlocking; a
    // destructor that posts would otherwise lock the mutex twice on one thread.
    std::vector<std::function<void()>> dropped;
    {
        Queue& q = TheQueue();
        std::lock_guard lock(q.mutex);
        dropped.swap(q.pending);
    }
}

} // namespace Engine
