/*
 * Exercises single tweens: their values over time, callbacks, loops, early endings and the
 * coroutines that await them. Most tests tween a local float through FloatTween, advance the clock
 * in steps of 1/16 s and compare the value with one worked out by hand, often under a linear ease
 * to keep the arithmetic plain. Callbacks made with Mark add their name and time to `events`,
 * which shows order and silence alike. The rest tween transforms, to check what happens to a tween
 * when its target or linked object is destroyed.
 */
#include "Engine/Core/Debug.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tasks/Task.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "TweenTestFixture.h"

#include <stdexcept>

namespace Engine
{
namespace
{
using Strings = std::vector<std::string>;

// Both lambdas refer to `value`, so it must outlive each frame that updates the tween. The getter
// supplies the start value when the tween starts; `end` is absolute, not an offset.
Tween FloatTween(float& value, float end, float duration)
{
    return Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

TEST_F(TweenTest, FloatTweenEasesWithTheDefaultOutQuadAndFiresCallbacksInOrder)
{
    float value = 0;
    int updates = 0;
    auto tween = FloatTween(value, 10, 1)
                     .OnStart(Mark("start"))
                     .OnUpdate([&] { ++updates; })
                     .OnStepComplete(Mark("step"))
                     .OnComplete(Mark("complete"))
                     .OnKill(Mark("kill"));
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 7.5f); // OutQuad(0.5) = 0.75
    EXPECT_TRUE(tween.IsPlaying());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 10);
    // One update per frame: 1 s / 0.0625 s = 16, with the final frame included.
    EXPECT_EQ(updates, 16);
    // The last frame ends the only pass, the tween and its life, and reports them in that order.
    EXPECT_EQ(events, (Strings{"start@0.062", "step@1.000", "complete@1.000", "kill@1.000"}));
    EXPECT_FALSE(tween.IsActive()); // auto-killed; the handle stays safe
    // Calls on a dead handle do nothing, rather than fail or bring the tween back.
    tween.Kill();
    tween.SetEase(Ease::Linear);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, AnimationCurveEaseSpansTheWholeCurveWhateverItsLength)
{
    float value = 0;
    // Keys over 0..2 s of curve time; the tween maps its own 0..1 onto them.
    FloatTween(value, 10, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
    Advance(0.25f);
    // A quarter of the tween is 0.5 s on the 2 s curve, hence s = 0.25: -0.03125 + 0.1875 =
    // 0.15625, times 10.
    EXPECT_FLOAT_EQ(value, 1.5625f); // -2s^3 + 3s^2 at s = 0.25
    Advance(0.75f);
    EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, IntTweenRoundsHalfToEven)
{
    int value = 0;
    Tweens::To<int>([&] { return value; }, [&](int v) { value = v; }, 4, 1).SetEase(Ease::Linear);
    Advance(0.125f); // 0.5
    // Rounding halves up would give 1 here; the even neighbour of 0.5 is 0, and that of 1.5 is 2.
    EXPECT_EQ(value, 0);
    Advance(0.25f); // 1.5
    EXPECT_EQ(value, 2);
    Advance(0.625f);
    EXPECT_EQ(value, 4);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadAfterIt)
{
    float value = 0;
    FloatTween(value, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Mark("start"));
    // Seven steps, one short of the delay, so the tween has not read its start value yet.
    Advance(0.4375f);
    EXPECT_TRUE(events.empty());
    value = 6;        // changed during the delay: the tween starts from here
    Advance(0.5625f); // 0.5 s into the tween after its 0.5 s delay
    EXPECT_EQ(events, Strings{"start@0.500"});
    // Half way from 6 to 10. A start value read at creation would give 5.
    EXPECT_FLOAT_EQ(value, 8);
}

// One reading of a three-pass tween from 0 to 10: the value after `at` seconds and the number of
// passes ended by then, which is also how often OnStepComplete has fired.
struct LoopCase
{
    LoopType type;
    float at;
    float expected;
    int completedLoops;
};

TEST_F(TweenTest, RestartAndYoyoLoops)
{
    // At 1.25 s Restart is a quarter into a new rise, 2.5, while Yoyo is a quarter into its way
    // back, 10 - 2.5 = 7.5. Yoyo ends at 10 because its third pass goes forward again.
    const LoopCase cases[] = {
        {LoopType::Restart, 1.25f, 2.5f, 1}, {LoopType::Restart, 2.5f, 5, 2},  {LoopType::Restart, 3.0f, 10, 3},
        {LoopType::Yoyo, 0.5f, 5, 0},        {LoopType::Yoyo, 1.25f, 7.5f, 1}, {LoopType::Yoyo, 2.75f, 7.5f, 2},
        {LoopType::Yoyo, 3.0f, 10, 3},
    };
    for (const auto& c : cases)
    {
        World::Reset();
        float value = 0;
        int steps = 0;
        auto tween =
            FloatTween(value, 10, 1).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
        Advance(c.at);
        EXPECT_FLOAT_EQ(value, c.expected) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(steps, c.completedLoops) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(tween.IsActive(), c.completedLoops < 3);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIgnoreComplete)
{
    float value = 0;
    int steps = 0;
    auto tween = FloatTween(value, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Advance(10);
    // 10 s / 0.5 s per pass = 20.
    EXPECT_EQ(steps, 20);
    // An endless tween has no last pass to jump to, so this changes neither its state nor its loop
    // count.
    tween.Complete();
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.CompletedLoops(), 20);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting)
{
    float a = 0, b = 0;
    auto ta = FloatTween(a, 10, 1).SetEase(Ease::Linear).OnComplete(Mark("a complete")).OnKill(Mark("a kill"));
    auto tb = FloatTween(b, 10, 1).SetEase(Ease::Linear).OnComplete(Mark("b complete")).OnKill(Mark("b kill"));
    Advance(0.25f);
    ta.Kill();
    tb.Kill(true);
    // A plain kill leaves the value where the last frame put it, 10 * 0.25 = 2.5; with `true` the
    // tween first jumps to its end and reports completion before the kill.
    EXPECT_FLOAT_EQ(a, 2.5f);
    EXPECT_FLOAT_EQ(b, 10);
    EXPECT_EQ(events, (Strings{"a kill@0.250", "b complete@0.250", "b kill@0.250"}));
    Advance(1);
    EXPECT_FLOAT_EQ(a, 2.5f);
}

TEST_F(TweenTest, KillAndCompleteByTargetTouchOnlyThatTargetsTweens)
{
    Transform* one = GameObject::Create("one")->transform();
    Transform* two = GameObject::Create("two")->transform();
    DoLocalMove(one, {10, 0, 0}, 1);
    DoScale(one, 2.0f, 1);
    DoLocalMove(two, {10, 0, 0}, 1);
    Advance(0.5f);
    EXPECT_TRUE(Tweens::IsTweening(one));
    // The return value counts the tweens affected: the move and the scale of `one`, but not the
    // move of `two`.
    EXPECT_EQ(Tweens::Complete(one), 2);
    EXPECT_EQ(one->localPosition(), Vector3(10, 0, 0));
    EXPECT_EQ(one->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(Tweens::IsTweening(one));
    EXPECT_EQ(DoKill(two), 1);
    // The first kill has already removed the only tween of `two`.
    EXPECT_EQ(Tweens::Kill(two), 0);
    EXPECT_LT(two->localPosition().x, 10);
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesWithoutTouchingIt)
{
    GameObject* go = GameObject::Create("victim");
    auto tween = DoLocalMove(go->transform(), {5, 5, 0}, 1).OnKill(Mark("kill")).OnComplete(Mark("complete"));
    auto shake = DoShakePosition(go->transform(), 1, 3.0f);
    Advance(0.25f);
    Object::DestroyImmediate(go); // freed now: any later access would be a use-after-free under ASan
    Advance(0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(shake.IsActive());
    // The tween notices the loss at its next update, 0.25 + 0.0625 = 0.3125 s, and ends there as
    // killed, not completed.
    EXPECT_EQ(events, Strings{"kill@0.312"});
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject)
{
    GameObject* go = GameObject::Create("owner");
    float value = 0;
    // The tween drives a plain float, so only the link ties its life to the object.
    auto tween = FloatTween(value, 1, 1).SetLink(go).OnComplete(Mark("complete"));
    Advance(0.25f);
    Object::Destroy(go);
    Advance(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_LT(value, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScaleAndRunAfterScaledOnes)
{
    float scaled = 0, unscaled = 0;
    FloatTween(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true).OnUpdate(Mark("unscaled"));
    FloatTween(scaled, 1, 1).SetEase(Ease::Linear).OnUpdate(Mark("scaled"));
    Advance(0.25f);
    // The unscaled tween was created first, so this order comes from the kind of tween and not
    // from creation.
    EXPECT_EQ(events[0].substr(0, 6), "scaled");
    EXPECT_EQ(events[1].substr(0, 8), "unscaled");
    Time::SetTimeScale(0);
    Advance(0.5f);
    // At scale 0 the scaled tween keeps its 0.25, while the other adds the 0.5 s of unscaled time.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn)
{
    float value = 0;
    Debug::Capture capture;
    auto tween = FloatTween(value, 1, 0.25f).OnUpdate([] { throw std::runtime_error("boom"); });
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_FALSE(tween.IsActive());
    // Four frames of 1/16 s, with one exception logged in each: a throw neither ends the tween nor
    // silences the callback.
    EXPECT_EQ(capture.Count(LogType::Exception), 4);
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndCreateOthers)
{
    float value = 0, other = 0;
    // Declared before the assignment so that the callback can capture it; the callback first runs
    // in a frame, when the handle has been filled in.
    Tween tween;
    tween = FloatTween(value, 1, 1)
                .OnUpdate(
                    [&]
                    {
                        tween.Kill(); // the handle captured by reference: a self-kill mid-update
                        FloatTween(other, 1, 0.0625f);
                    });
    Advance(kStep);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(other, 0); // made during the Tweens phase: moves from the next frame
    Advance(kStep);
    EXPECT_FLOAT_EQ(other, 1);
}

TEST_F(TweenTest, WorldResetDropsEveryTweenSilently)
{
    float value = 0;
    auto tween = FloatTween(value, 1, 1).OnKill(Mark("kill")).SetLoops(-1);
    Advance(0.25f);
    World::Reset();
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    EXPECT_FALSE(tween.IsActive());
    // OnKill stays silent: a reset discards tweens without calling back into them.
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, ShortcutsDriveTheirTransforms)
{
    GameObject* go = GameObject::Create("ui", nullptr, true);
    auto* rect = go->GetComponent<RectTransform>();
    rect->SetLocalEulerAngles({0, 0, 350});
    rect->SetSizeDelta({0, 0});
    DoLocalRotate(rect, {0, 0, 10}, 1).SetEase(Ease::Linear);
    DoAnchorPosY(rect, 100, 1).SetEase(Ease::Linear);
    DoSizeDelta(rect, {200, 50}, 1).SetEase(Ease::Linear);
    DoScaleX(rect, 3, 1).SetEase(Ease::Linear);
    Advance(0.5f);
    // From 350 to 10 the short way is 20 degrees up, so the middle is 360, which is 0.
    EXPECT_NEAR(rect->localEulerAngles().z, 0, 1e-3f); // through 0, not back through 180
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 100);
    // DoScaleX moves x from 1 to 3, so it stands at 2, and leaves y and z alone.
    EXPECT_EQ(rect->localScale(), Vector3(2, 1, 1));
    Advance(0.5f);
    EXPECT_NEAR(rect->localEulerAngles().z, 10, 1e-3f);
}

TEST_F(TweenTest, ShakeSwingsBothWaysAndEndsWhereItStarted)
{
    Transform* t = GameObject::Create("shaken")->transform();
    t->SetLocalPosition({3, 4, 0});
    float minX = 3, maxX = 3;
    DoShakePosition(t, 0.25f, Vector3(8, 0, 0), 20, 0)
        .OnUpdate(
            [&]
            {
                minX = std::min(minX, t->localPosition().x);
                maxX = std::max(maxX, t->localPosition().x);
                EXPECT_FLOAT_EQ(t->localPosition().y, 4);
            });
    // Smaller steps than usual: 16 samples in 0.25 s instead of 4, so that swings to both sides
    // are caught.
    Advance(0.25f, 1.0f / 64);
    // Asks for more than 3 units on each side of the starting x of 3; y has no strength and stays
    // at 4 throughout.
    EXPECT_GT(maxX, 6);
    EXPECT_LT(minX, 0);
    EXPECT_EQ(t->localPosition(), Vector3(3, 4, 0));
}

} // namespace
} // namespace Engine

namespace Engine
{
namespace
{

// Takes the handle by value, as the coroutine outlives the call. `outcome` is a reference and
// stays empty for as long as the task neither resumes nor sees a cancellation.
Task<> AwaitTween(Tween tween, std::string& outcome)
{
    try
    {
        co_await tween.ToTask();
        outcome = "resumed@" + std::to_string(Time::time()).substr(0, 5);
    }
    catch (const OperationCanceledException&)
    {
        outcome = "canceled";
    }
}

TEST_F(TweenTest, AwaitingTaskResumesWhenTheTweenCompletesOrIsKilled)
{
    float a = 0, b = 0;
    std::string completed, killed, dead;
    auto ta = FloatTween(a, 1, 0.5f);
    auto tb = FloatTween(b, 1, 0.5f);
    AwaitTween(ta, completed).Forget();
    AwaitTween(tb, killed).Forget();
    Advance(0.25f);
    EXPECT_TRUE(completed.empty());
    tb.Kill();
    // No frame lies between the kill and this check, so the awaiter resumes inside Kill. It sees a
    // normal end, not a cancellation.
    EXPECT_EQ(killed, "resumed@0.250");
    Advance(0.25f);
    EXPECT_EQ(completed, "resumed@0.500");
    EXPECT_FLOAT_EQ(a, 1);
    AwaitTween(ta, dead).Forget(); // already dead: no wait at all
    EXPECT_EQ(dead, "resumed@0.500");
}

TEST_F(TweenTest, AwaitingTaskEndsCancelledWhenTheWorldResets)
{
    float value = 0;
    std::string outcome;
    // The task is kept, not forgotten, so that its status can be read after the reset.
    auto task = AwaitTween(FloatTween(value, 1, 5), outcome);
    Advance(0.25f);
    World::Reset();
    // The task library drops suspended frames during a reset rather than resuming them.
    EXPECT_EQ(task.status(), TaskStatus::Canceled);
    // Neither branch of AwaitTween ran: the task counts as cancelled without the exception being
    // thrown into the coroutine.
    EXPECT_TRUE(outcome.empty());
}

} // namespace
} // namespace Engine
