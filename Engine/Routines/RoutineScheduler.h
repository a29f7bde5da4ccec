#pragma once
// Runs the routines started by MonoBehaviour::StartCoroutine. Main thread only.
// - Start runs the routine synchronously until its first yield. A routine cannot start on a game object that is
//   not active in hierarchy (logged as an error, as the engine we mirror does).
// - Waits end no earlier than the frame after the yield, except WaitUntil/WaitWhile whose predicate already holds
//   when yielded (the routine goes on at once). They are tested in the Routines phase, WaitForEndOfFrame in the
//   EndOfFrame phase (before deferred destruction). Routines resume in the order they were started.
// - Each routine keeps a Ref to its behaviour and the object's activationId() at start. Before every resume the
//   routine is stopped (its frames destroyed, innermost first) if the behaviour died or its object left "active in
//   hierarchy" since; disabling only the behaviour does not stop it. Stopping is therefore observed no later than
//   the next phase, and a stopped routine is never resumed.
// - An exception from a routine (or its predicate) is logged with Debug::LogException and ends that routine and
//   the routines it was nested in; other routines go on.
// - StopCoroutine from inside the routine itself takes effect when it next yields. World::Reset destroys every
//   routine frame.
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"

#include <cstddef>

namespace Engine
{

class MonoBehaviour;

class RoutineScheduler
{
public:
    static Coroutine Start(MonoBehaviour* owner, Routine routine);
    static void Stop(const MonoBehaviour* owner, const Coroutine& coroutine);
    static void StopAll(const MonoBehaviour* owner);
    static bool IsRunning(const Coroutine& coroutine);
    static std::size_t runningCount();
};

} // namespace Engine
