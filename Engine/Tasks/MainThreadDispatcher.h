#pragma once
// The one route to the main thread and the frame.
//
// Main thread: Post may be called from any thread; this is the engine's only main-thread queue. The framework's
// ThreadMgr::RunOnUnityThread forwards here, and the task library hands frames back through the same Tasks phase
// (SwitchToMainThread, tasks completed on workers). Posted actions run in the Tasks phase of the next frame
// (phase 7 of Player::Step: after Update and the routines, after the awaiters due this frame, before the tweens and
// LateUpdate), in the order they were posted, each in its own guard: an exception is logged and the next action
// still runs. Actions posted while the batch runs wait for the next frame. The queue is locked only to append and
// to swap the batch out, so actions never run under the lock. Posts from other threads run once the Tasks phase is
// installed (TaskScheduler::Install, on the main thread: the host at start-up, ThreadMgr at its creation).
// World::Reset drops pending actions.
//
// The frame: everything called once per frame is called by Player::Step, either from a behaviour's per-frame hook
// (FixedUpdate, Update, LateUpdate) or from a phase handler (Player::AddPhaseHandler). The framework's hubs
// (UnityBehaviour, AppLoopMgr, Timer; MainThreadHandler through UnityBehaviour) are behaviours and add no loop of
// their own. Every callback into game code runs in the one guard of Engine/Core/Guard.h, so an error line has one
// format: the framework's boundaries add their own prefix ("mono update error:", "main_thread:", ...).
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
