/*
 * Exercises routines that a behaviour starts and the frame loop advances: nesting, timed and
 * predicate waits, stopping, failure and cleanup. Routines write what they did and the frame
 * number into a shared trace, and tests compare the whole list, which pins down both order and
 * timing. The world is reset around each test, so frame counts begin at 0 and the expected numbers
 * can be exact. Guards living inside routine frames keep a counter that shows when those frames
 * are destroyed.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Routines need a behaviour as their owner; this one adds nothing of its own.
struct Runner : MonoBehaviour
{
};

// Records the frame of each step so tests can check when a routine ran.
struct Trace
{
    std::vector<std::string> steps;
    // For example, marking "a" during frame 2 records "a@2".
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// Counts live routine frames, to see that stopped routines are destroyed.
struct Alive
{
    explicit Alive(int& count) : count(count) { ++count; }
    ~Alive() { --count; }
    // The counter must outlive every frame that holds a guard, since the destructor writes through
    // this reference.
    int& count;
};

// Started in frame 3 with frames = 2, it marks its start at 3 and its end at 5. The name is taken
// by value so that the suspended frame owns it.
Routine Frames(Trace& trace, std::string name, int frames)
{
    trace.Mark(name + " start");
    for (int i = 0; i < frames; ++i)
        co_yield nullptr;
    trace.Mark(name + " end");
}

Routine Parent(Trace& trace)
{
    trace.Mark("parent start");
    for (int i = 0; i < 3; ++i)
        co_yield nullptr;
    // Yielding a routine runs it as a child and suspends the parent until the child ends.
    co_yield Frames(trace, "child", 2);
    trace.Mark("parent resumed");
}

// Never ends by itself. The guard is a local of the coroutine frame, so it counts down when the
// suspended frame is destroyed.
Routine Forever(Trace& trace, int& alive, std::string name)
{
    Alive guard(alive);
    for (;;)
    {
        trace.Mark(name);
        co_yield nullptr;
    }
}

// Throws after a resume and not during the start, so the exception arises inside the frame loop.
Routine ThrowAfterOneFrame(Trace& trace)
{
    trace.Mark("thrower");
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

Routine WaitSeconds(Trace& trace, float seconds)
{
    co_yield WaitForSeconds{seconds};
    trace.Mark("scaled");
}

Routine WaitRealtime(Trace& trace, float seconds)
{
    co_yield WaitForSecondsRealtime{seconds};
    trace.Mark("realtime");
}

// Predicates that own something are yielded as named waits (see Routine.h): here a shared_ptr, which a wait
// destroyed twice would release twice under AddressSanitizer.
Routine WaitFlag(Trace& trace, std::shared_ptr<bool> flag)
{
    WaitUntil until{[flag] { return *flag; }};
    co_yield std::move(until);
    trace.Mark("until");
    WaitWhile whilst{[flag] { return *flag; }};
    co_yield std::move(whilst);
    trace.Mark("while");
}

// The target is examined only after the first wait, while it should still exist. By the second
// wait it may be gone, so it is not touched again.
Routine EndOfFrame(Trace& trace, GameObject* toDestroy)
{
    co_yield WaitForEndOfFrame{};
    trace.Mark(toDestroy->IsAlive() ? "end of frame, target alive" : "end of frame, target gone");
    co_yield WaitForEndOfFrame{};
    trace.Mark("second end of frame");
}

// Takes a pointer to the handle because the handle does not exist until StartCoroutine returns.
// The first yield gives the caller time to store it. Stopping itself does not cut the current step
// short: the body runs on to its next yield and is not resumed from there.
Routine StopsItself(Trace& trace, MonoBehaviour* owner, Coroutine* self)
{
    co_yield nullptr;
    trace.Mark("before stop");
    owner->StopCoroutine(*self);
    trace.Mark("after stop");
    co_yield nullptr;
    trace.Mark("never");
}

class RoutineTest : public ::testing::Test
{
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    Runner* MakeRunner(const char* name = "runner") { return GameObject::Create(name)->AddComponent<Runner>(); }

    // A step of 0.25 is exact in binary, so waits such as 0.5 s end on a predictable frame.
    static void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Player::Step(0.25f);
    }

    Trace trace;
    int alive = 0; // live Forever frames; a member so TearDown's reset can still count down
};

} // namespace

TEST_F(RoutineTest, NestedRoutineResumesParentInTheFrameTheChildEnds)
{
    Runner* runner = MakeRunner();
    runner->StartCoroutine(Parent(trace));
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"parent start@0"})); // synchronous until the first yield
    // One step more than needed, to show that nothing further runs. Three yields bring the parent
    // to frame 3, the child takes two more, and the parent resumes in frame 5 without losing a
    // frame.
    Steps(6);
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"parent start@0", "child start@3", "child end@5", "parent resumed@5"}));
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitNeverEndsAtTimeScaleZeroButRealtimeDoes)
{
    Time::SetRealtimeSource([] { return Time::frameCount() * 0.25; }); // exact, unlike a real clock
    Runner* runner = MakeRunner();
    Time::SetTimeScale(0.0f);
    runner->StartCoroutine(WaitSeconds(trace, 0.5f));
    runner->StartCoroutine(WaitRealtime(trace, 0.5f));
    // The realtime wait ends in frame 2, when the source reads 0.5 s, while forty frames at scale
    // zero add no game time to the other wait.
    Steps(40);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"realtime@2"}));

    Time::SetTimeScale(2.0f);
    Steps(1); // 0.25 s of real time is 0.5 s of game time
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"realtime@2", "scaled@41"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutinesDisablingDoesNot)
{
    Runner* a = MakeRunner("a");
    Runner* b = MakeRunner("b");
    Runner* c = MakeRunner("c");
    a->StartCoroutine(Forever(trace, alive, "a"));
    b->StartCoroutine(Forever(trace, alive, "b"));
    c->StartCoroutine(Forever(trace, alive, "c"));
    // Drops the frame 0 marks that each routine made while starting.
    trace.steps.clear();

    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true); // a new activation: still stopped
    b->SetEnabled(false);
    // Destroy takes effect at the end of the next frame, so c still runs once, in frame 1.
    Object::Destroy(c->gameObject());
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"b@1", "c@1", "b@2"}));
    EXPECT_EQ(alive, 1); // a and c's frames were destroyed
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutineAndIsLogged)
{
    Debug::Capture capture;
    Runner* runner = MakeRunner();
    runner->StartCoroutine(ThrowAfterOneFrame(trace));
    // Started after the thrower, so its marks in frames 1 and 2 show that the exception did not
    // disturb the rest of the update.
    runner->StartCoroutine(Forever(trace, alive, "other"));
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"thrower@0", "other@0", "other@1", "other@2"}));
    EXPECT_EQ(capture.Count(LogType::Exception), 1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, PredicateWaitsAndEndOfFrameBeforeDestruction)
{
    Runner* runner = MakeRunner();
    auto flag = std::make_shared<bool>(false);
    runner->StartCoroutine(WaitFlag(trace, flag));
    // In frame 1 the flag is still false, so nothing is marked. Raising it ends the first wait in
    // frame 2, and lowering it ends the second in frame 3.
    Steps(1);
    *flag = true;
    Steps(1);
    *flag = false;
    Steps(1);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"until@2", "while@3"}));

    trace.steps.clear();
    GameObject* target = GameObject::Create("target");
    runner->StartCoroutine(EndOfFrame(trace, target));
    // The destruction is carried out at the end of frame 4, after end-of-frame waits have resumed,
    // so the routine still sees the target alive. Its second wait, begun in that phase, lasts
    // until the end of frame 5.
    Object::Destroy(target);
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"end of frame, target alive@4", "second end of frame@5"}));
}

TEST_F(RoutineTest, StopCoroutineAndStopAll)
{
    Runner* runner = MakeRunner();
    Runner* other = MakeRunner("other");
    Coroutine first = runner->StartCoroutine(Forever(trace, alive, "first"));
    runner->StartCoroutine(Forever(trace, alive, "second"));
    Coroutine foreign = other->StartCoroutine(Forever(trace, alive, "other"));
    // Has no effect: of three live routines, only the next call's is stopped, which leaves two.
    runner->StopCoroutine(foreign); // not this behaviour's routine
    runner->StopCoroutine(first);
    EXPECT_FALSE(RoutineScheduler::IsRunning(first));
    EXPECT_EQ(alive, 2);
    runner->StopAllCoroutines();
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(RoutineScheduler::IsRunning(foreign));

    trace.steps.clear();
    Coroutine self;
    self = runner->StartCoroutine(StopsItself(trace, runner, &self));
    Steps(2);
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"other@1", "before stop@1", "after stop@1", "other@2"}));
}

// The start is refused before the body runs at all, so the trace stays empty and the returned
// handle is empty.
TEST_F(RoutineTest, CannotStartOnInactiveObject)
{
    Debug::Capture capture;
    Runner* runner = MakeRunner("sleeper");
    runner->gameObject()->SetActive(false);
    Coroutine handle = runner->StartCoroutine(Frames(trace, "x", 1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_TRUE(capture.Contains(LogType::Error, "'sleeper' is inactive"));
}

TEST_F(RoutineTest, WorldResetDestroysRoutineFrames)
{
    MakeRunner()->StartCoroutine(Forever(trace, alive, "x"));
    EXPECT_EQ(alive, 1);
    // The routine is suspended at its yield here, so the count can fall only if its frame is
    // destroyed.
    World::Reset();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}
