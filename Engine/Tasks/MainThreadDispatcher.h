#pragma once
// Runs actions on the main thread. Post may be called from any thread; the actions run in the Tasks phase of the
// next frame (after the awaiters), in the order they were posted, each in its own guard: an exception is logged
// and the next action still runs. Actions posted while the batch runs wait for the next frame. The queue is
// locked only to append and to swap the batch out, so actions never run under the lock.
// World::Reset drops pending actions.
#include <cstddef>
#include <functional>

namespace Engine
{

class MainThreadDispatcher
{
public:
    static void Post(std::function<void()> action);
    static bool IsMainThread();
    static std::size_t pendingCount();

    // Tasks phase and reset (TaskScheduler).
    static void RunPending();
    static void Clear();
};

} // namespace Engine
