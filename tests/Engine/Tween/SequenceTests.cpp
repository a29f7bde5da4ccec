/*
 * Builds sequences of tweens, intervals and callbacks, advances the fixture's exact clock and
 * compares what happened with a hand-made timeline. Children report their start and end through
 * Mark into the shared `events` list, so one comparison covers both the order and the time of each
 * event. Other tests read a transform's position to see which child was in control at a given
 * moment. Loops, nesting, early completion and the rules for building a sequence are checked the
 * same way.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "TweenTestFixture.h"

#include <deque>

namespace Engine
{
namespace
{
using Strings = std::vector<std::string>;

class SequenceTest : public TweenTest
{
protected:
    Tween Child(const std::string& name, float duration, float delay = 0)
    {
        // The lambdas below keep this reference, so adding further children must not move the
        // value.
        auto& value = values.emplace_back(0.0f);
        return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1, duration)
            .SetDelay(delay)
            .OnStart(Mark(name + " start"))
            .OnComplete(Mark(name + " complete"));
    }

    // A [0,1]  B [0,0.5]  interval to 1.5  cb1 @1.5  C [0.25,0.75]  cb0 @0.125  D [1.75,2] (delay 0.25)  E [1.5,1.75]
    Sequence Build()
    {
        // Append and AppendInterval extend the end, Join starts together with the last appended
        // child, and the Insert calls place at a given time without moving the end here. D is
        // appended at 1.5 and its delay moves the start to 1.75; E joins D's slot at 1.5, not its
        // delayed start.
        auto seq = Tweens::NewSequence();
        seq.Append(Child("A", 1))
            .Join(Child("B", 0.5f))
            .AppendInterval(0.5f)
            .AppendCallback(Mark("cb1"))
            .Insert(0.25f, Child("C", 0.5f))
            .InsertCallback(0.125f, Mark("cb0"))
            .Append(Child("D", 0.25f, 0.25f))
            .Join(Child("E", 0.25f))
            .OnComplete(Mark("seq complete"));
        return seq;
    }

    // A deque keeps references to its elements valid while it grows at the end, which a vector
    // would not.
    std::deque<float> values;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksFireInOrderAtTheirTimes)
{
    auto seq = Build();
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);
    Advance(2);
    // Children placed at 0 report the first frame, 0.0625 s, which Mark cuts to "0.062".
    EXPECT_EQ(events, (Strings{"A start@0.062", "B start@0.062", "cb0@0.125", "C start@0.250", "B complete@0.500",
                               "C complete@0.750", "A complete@1.000", "cb1@1.500", "E start@1.500", "E complete@1.750",
                               "D start@1.750", "D complete@2.000", "seq complete@2.000"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, OneLongFrameSkipsNothingAndKeepsTheOrder)
{
    Build();
    // Raises the cap on a frame's length, so that the single step of 5 s is not shortened.
    Time::SetMaximumDeltaTime(10);
    Player::Step(5);
    // Within one frame the items go by start time and each child runs to its end before the next
    // begins. A therefore completes before B starts, unlike with small steps.
    EXPECT_EQ(events, (Strings{"A start@5.000", "A complete@5.000", "B start@5.000", "B complete@5.000", "cb0@5.000",
                               "C start@5.000", "C complete@5.000", "cb1@5.000", "E start@5.000", "E complete@5.000",
                               "D start@5.000", "D complete@5.000", "seq complete@5.000"}));
}

TEST_F(SequenceTest, ChainedTweensOnOnePropertyPickUpWhereThePreviousEnded)
{
    Transform* t = GameObject::Create("mover")->transform();
    auto seq = Tweens::NewSequence();
    seq.Append(DoLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .Append(DoLocalMoveX(t, 20, 1).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart);
    Advance(1.5f);
    // Half way through the second tween, from 10 to 20. Had it read its start value when the
    // sequence was built, it would run from 0 and stand at 10.
    EXPECT_FLOAT_EQ(t->localPosition().x, 15);
    Advance(1.0f); // second pass, rewound to the start values
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 20);
}

TEST_F(SequenceTest, RestartLoopsRewindAndFireEveryCallbackAgain)
{
    Transform* t = GameObject::Create("mover")->transform();
    auto seq = Tweens::NewSequence();
    seq.Append(DoLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .InsertCallback(0, Mark("begin"))
        .AppendCallback(Mark("end"))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete(Mark("pass"));
    Advance(1.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    Advance(0.5f);
    // The frame at 1.0 s ends the first pass and opens the second, so "begin" fires there again,
    // after "end" and "pass".
    EXPECT_EQ(events, (Strings{"begin@0.062", "end@1.000", "pass@1.000", "begin@1.000", "end@2.000", "pass@2.000"}));
}

TEST_F(SequenceTest, YoyoPlaysBackwardsThroughTheCallbacks)
{
    Transform* t = GameObject::Create("mover")->transform();
    auto seq = Tweens::NewSequence();
    seq.Append(DoLocalMoveX(t, 10, 1).SetEase(Ease::Linear))
        .InsertCallback(0.25f, Mark("quarter"))
        .SetLoops(2, LoopType::Yoyo);
    Advance(1.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(t->localPosition().x, 0);
    // The way back passes 0.25 at 2 - 0.25 = 1.75 s.
    EXPECT_EQ(events, (Strings{"quarter@0.250", "quarter@1.750"}));
}

TEST_F(SequenceTest, EndlessSequenceLoopsForever)
{
    int passes = 0;
    auto seq = Tweens::NewSequence();
    seq.Append(Child("A", 0.25f)).AppendInterval(0.25f).SetLoops(-1).OnStepComplete([&] { ++passes; });
    Advance(5);
    // One pass lasts 0.25 + 0.25 = 0.5 s, so 5 s hold ten.
    EXPECT_EQ(passes, 10);
    EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(SequenceTest, ChildOfADestroyedTargetIsSkippedAndTheSequenceGoesOn)
{
    GameObject* go = GameObject::Create("victim");
    auto seq = Tweens::NewSequence();
    seq.Append(DoLocalMove(go->transform(), {5, 0, 0}, 1)).AppendCallback(Mark("after"));
    Advance(0.5f);
    Object::DestroyImmediate(go);
    Advance(0.5f);
    // The dead child keeps its slot: the callback still fires at 1.0 s, not earlier.
    EXPECT_EQ(events, Strings{"after@1.000"});
}

TEST_F(SequenceTest, CompleteSkipsInnerCallbacksAndKillTakesTheChildren)
{
    auto seq = Build();
    Advance(0.0625f);
    events.clear();
    seq.Complete();
    // The children jump to their end values, as the loop below checks, but neither their callbacks
    // nor cb0 and cb1 fire.
    EXPECT_EQ(events, Strings{"seq complete@0.062"});
    for (float v : values)
    {
        EXPECT_FLOAT_EQ(v, 1);
    }

    events.clear();
    auto second = Tweens::NewSequence();
    auto child = Child("X", 1);
    second.Append(child).OnKill(Mark("seq kill"));
    Advance(0.25f);
    second.Kill();
    EXPECT_FALSE(child.IsActive());
    // The clock already stood at 0.0625 s, so X starts at 0.125 and the kill comes at 0.3125 s.
    EXPECT_EQ(events, (Strings{"X start@0.125", "seq kill@0.312"}));
}

TEST_F(SequenceTest, BuildRulesAreEnforced)
{
    Debug::Capture capture;
    auto inner = Child("A", 1).SetLoops(-1);
    auto first = Tweens::NewSequence();
    first.Append(inner);
    EXPECT_FLOAT_EQ(first.Duration(), 1); // endless child plays one pass
    auto second = Tweens::NewSequence();
    second.Append(inner); // already in a sequence
    EXPECT_FLOAT_EQ(second.Duration(), 0);
    Advance(0.0625f);
    first.AppendInterval(3); // started: too late
    EXPECT_FLOAT_EQ(first.Duration(), 1);
    // The endless child, the second parent and the late interval make three breaches in all.
    EXPECT_EQ(capture.Count(LogType::Warning), 3);
}

TEST_F(SequenceTest, NestedSequenceReplaysItsCallbacksOnEveryOuterPass)
{
    auto inner = Tweens::NewSequence();
    inner.AppendInterval(0.25f).AppendCallback(Mark("inner"));
    auto outer = Tweens::NewSequence();
    outer.Append(inner).AppendInterval(0.25f).SetLoops(2);
    Advance(1);
    // An outer pass lasts 0.5 s, so the inner callback at 0.25 comes back at 0.5 + 0.25 = 0.75.
    EXPECT_EQ(events, (Strings{"inner@0.250", "inner@0.750"}));
}

} // namespace
} // namespace Engine
