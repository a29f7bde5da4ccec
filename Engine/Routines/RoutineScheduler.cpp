/*
 * Keeps each started routine as a stack of coroutine frames and resumes the innermost one when its
 * wait is over. Start builds the record and runs it through Advance up to the first lasting wait;
 * after that, two phase handlers walk the shared list, one testing time and predicate waits, the
 * other releasing end-of-frame waits. Stopping marks a record finished, and Compact erases marked
 * records when no walk is under way. The MonoBehaviour methods at the end only forward to the
 * scheduler.
 */
#include "Engine/Routines/RoutineScheduler.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace Engine
{

namespace
{

using Kind = RoutineYield::Kind;

struct RunningRoutine
{
    std::uint64_t id = 0;
    Ref<MonoBehaviour> owner;
    std::uint32_t activation = 0;
    std::vector<Routine::Handle> stack; // outermost first; all owned here
    Kind kind = Kind::NextFrame;
    int frame = 0;   // frame of the last yield
    int endPass = 0; // end-of-frame passes completed at the last yield
    double deadline = 0.0;
    std::function<bool()> predicate;
    // True only while resume() is on the call stack, when the frames must not be destroyed.
    bool running = false;
    bool finished = false;
};

struct Scheduler
{
    // Held by pointer so that a RunningRoutine keeps its address when a start during a walk makes
    // the vector grow.
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    // Starts at 1 because id 0 is the empty Coroutine.
    std::uint64_t nextId = 1;
    int walking = 0;
    int endPasses = 0;
};

Scheduler& TheScheduler()
{
    static Scheduler scheduler;
    return scheduler;
}

// finished is set first so that Find and StopAll pass over this routine while destructors of frame
// locals run. Each frame is popped before it is destroyed, so a nested call cannot destroy it
// twice.
void DestroyFrames(RunningRoutine& r)
{
    r.finished = true;
    r.predicate = nullptr;
    while (!r.stack.empty())
    {
        Routine::Handle frame = r.stack.back();
        r.stack.pop_back();
        frame.destroy();
    }
}

void StopRoutine(RunningRoutine& r)
{
    r.finished = true;
    // A running routine is only marked, since destroying a coroutine that is not suspended is
    // undefined behaviour.
    if (!r.running)
        DestroyFrames(r);
}

// The activation id must still be the one seen at start, so an object switched off and on again
// between two phases still loses its routines.
bool OwnerValid(const RunningRoutine& r)
{
    MonoBehaviour* owner = r.owner.Get();
    return owner && owner->gameObject() && owner->gameObject()->activationId() == r.activation;
}

enum class Check
{
    Wait,
    Resume,
    Failed,
};

// Runs the predicate in a guard; a throwing predicate fails the routine.
Check TestPredicate(const RunningRoutine& r, bool wanted)
{
    bool value = false;
    if (!InvokeGuarded([&] { value = r.predicate(); }))
        return Check::Failed;
    return value == wanted ? Check::Resume : Check::Wait;
}

Check CheckWait(const RunningRoutine& r)
{
    // This test comes first, so even WaitForSeconds{0} yielded in frame 10 resumes in frame 11 at
    // the earliest.
    if (Time::frameCount() <= r.frame)
        return Check::Wait;
    switch (r.kind)
    {
    case Kind::NextFrame:
        return Check::Resume;
    case Kind::Seconds:
        return Time::time() >= r.deadline ? Check::Resume : Check::Wait;
    case Kind::Realtime:
        return Time::realtimeSinceStartupAsDouble() >= r.deadline ? Check::Resume : Check::Wait;
    case Kind::Until:
        return TestPredicate(r, true);
    case Kind::While:
        return TestPredicate(r, false);
    case Kind::EndOfFrame:
    case Kind::Nested:
        break;
    }
    return Check::Wait;
}

// Records what the top frame yielded. Returns Resume when the wait already holds (predicates only).
Check TakeYield(RunningRoutine& r)
{
    RoutineYield& yielded = r.stack.back().promise().yielded;
    r.kind = yielded.kind;
    r.frame = Time::frameCount();
    r.endPass = TheScheduler().endPasses;
    r.predicate = std::move(yielded.predicate);
    switch (r.kind)
    {
    case Kind::Seconds:
        r.deadline = static_cast<double>(Time::time()) + yielded.seconds;
        break;
    case Kind::Realtime:
        r.deadline = Time::realtimeSinceStartupAsDouble() + yielded.seconds;
        break;
    case Kind::Until:
        return TestPredicate(r, true);
    case Kind::While:
        return TestPredicate(r, false);
    default:
        break;
    }
    return Check::Wait;
}

// Resumes the innermost frame, and keeps going while frames end (a parent resumes in the frame its child ends),
// children start, or a predicate already holds.
void Advance(RunningRoutine& r)
{
    while (!r.finished)
    {
        Routine::Handle top = r.stack.back();
        r.running = true;
        top.resume();
        r.running = false;
        if (r.finished) // stopped from inside
            break;
        Routine::promise_type& promise = top.promise();
        if (promise.error)
        {
            // Rethrown inside the guard to be reported there. The break then destroys the parents
            // too, so a child's exception never reaches the routine that yielded it.
            std::exception_ptr error = std::exchange(promise.error, nullptr);
            InvokeGuarded([&] { std::rethrow_exception(error); });
            break;
        }
        // With stack [A, B], B ending leaves [A], and the next turn of the loop resumes A at once.
        if (top.done())
        {
            r.stack.pop_back();
            top.destroy();
            if (r.stack.empty())
                break;
            continue;
        }
        if (promise.yielded.kind == Kind::Nested)
        {
            // Ownership moves from the promise to the stack, so the promise's destructor no longer
            // destroys the child. An empty Routine pushes nothing, and the parent simply goes on.
            Routine::Handle child = std::exchange(promise.nested, nullptr);
            if (child)
                r.stack.push_back(child);
            continue;
        }
        Check check = TakeYield(r);
        if (check == Check::Wait)
            return;
        if (check == Check::Failed)
            break;
    }
    DestroyFrames(r);
}

void Compact()
{
    Scheduler& s = TheScheduler();
    // An erase now would shift entries under the index Walk holds.
    if (s.walking > 0)
        return;
    std::erase_if(s.routines, [](const std::unique_ptr<RunningRoutine>& r) { return r->finished; });
}

template <class Visit>
void Walk(Visit visit)
{
    Scheduler& s = TheScheduler();
    ++s.walking;
    // Routines started during the walk are visited too; their waits start this frame, so they keep waiting.
    for (std::size_t i = 0; i < s.routines.size(); ++i)
    {
        RunningRoutine& r = *s.routines[i];
        if (r.finished)
            continue;
        if (!OwnerValid(r))
        {
            StopRoutine(r);
            continue;
        }
        visit(r);
    }
    --s.walking;
    Compact();
}

void RunRoutinesPhase()
{
    Walk(
        [](RunningRoutine& r)
        {
            if (r.kind == Kind::EndOfFrame)
                return;
            Check check = CheckWait(r);
            if (check == Check::Resume)
                Advance(r);
            else if (check == Check::Failed)
                DestroyFrames(r);
        });
}

void RunEndOfFramePhase()
{
    // Counted before the walk: a routine that yields WaitForEndOfFrame during pass 5 records 5 and
    // waits for pass 6, while one that yielded earlier in the frame recorded 4 and resumes now.
    int pass = ++TheScheduler().endPasses;
    Walk(
        [pass](RunningRoutine& r)
        {
            if (r.kind == Kind::EndOfFrame && r.endPass < pass)
                Advance(r);
        });
}

void ResetAll()
{
    Scheduler& s = TheScheduler();
    // Moved out first so that code run by frame destructors finds an empty list. nextId is kept,
    // so a handle from before the reset cannot name a later routine.
    std::vector<std::unique_ptr<RunningRoutine>> routines = std::move(s.routines);
    s.routines.clear();
    for (auto& r : routines)
        if (!r->running)
            DestroyFrames(*r);
    s.endPasses = 0;
}

void EnsureInstalled()
{
    static const bool installed = []
    {
        Player::AddPhaseHandler(FramePhase::Routines, RunRoutinesPhase);
        Player::AddPhaseHandler(FramePhase::EndOfFrame, RunEndOfFramePhase);
        World::RegisterReset("Engine.Routines", ResetAll);
        return true;
    }();
    (void)installed;
}

RunningRoutine* Find(std::uint64_t id)
{
    for (auto& r : TheScheduler().routines)
        if (r->id == id && !r->finished)
            return r.get();
    return nullptr;
}

} // namespace

// On the refusing paths the routine still owns its frame, which is destroyed with the parameter.
Coroutine RoutineScheduler::Start(MonoBehaviour* owner, Routine routine)
{
    if (!routine || !owner)
    {
        Debug::LogError("StartCoroutine: no routine to start");
        return {};
    }
    GameObject* object = owner->gameObject();
    if (!object || !object->activeInHierarchy())
    {
        Debug::LogError(fmt::format("Coroutine couldn't be started because the game object '{}' is inactive",
                                    object ? object->name() : std::string()));
        return {};
    }
    EnsureInstalled();
    Scheduler& s = TheScheduler();
    auto running = std::make_unique<RunningRoutine>();
    running->id = s.nextId++;
    running->owner = owner;
    running->activation = object->activationId();
    running->stack.push_back(routine.Release());
    RunningRoutine& r = *running;
    s.routines.push_back(std::move(running));
    // Taken before Advance, because a routine that ends without waiting may be erased by the
    // Compact below.
    Coroutine handle(r.id);
    Advance(r);
    Compact();
    return handle;
}

void RoutineScheduler::Stop(const MonoBehaviour* owner, const Coroutine& coroutine)
{
    RunningRoutine* r = Find(coroutine.id());
    if (r && r->owner.Get() == owner)
        StopRoutine(*r);
    Compact();
}

void RoutineScheduler::StopAll(const MonoBehaviour* owner)
{
    for (std::size_t i = 0; i < TheScheduler().routines.size(); ++i)
    {
        RunningRoutine& r = *TheScheduler().routines[i];
        if (!r.finished && r.owner.Get() == owner)
            StopRoutine(r);
    }
    Compact();
}

// Turns false as soon as the owner is invalid, even before the next walk destroys the frames.
bool RoutineScheduler::IsRunning(const Coroutine& coroutine)
{
    RunningRoutine* r = Find(coroutine.id());
    return r && OwnerValid(*r);
}

std::size_t RoutineScheduler::runningCount()
{
    return static_cast<std::size_t>(std::count_if(TheScheduler().routines.begin(), TheScheduler().routines.end(),
                                                  [](const auto& r) { return !r->finished && OwnerValid(*r); }));
}

Coroutine MonoBehaviour::StartCoroutine(Routine routine)
{
    return RoutineScheduler::Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& coroutine)
{
    RoutineScheduler::Stop(this, coroutine);
}

void MonoBehaviour::StopAllCoroutines()
{
    RoutineScheduler::StopAll(this);
}

} // namespace Engine
