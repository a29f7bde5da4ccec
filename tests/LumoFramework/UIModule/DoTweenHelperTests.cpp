/*
 * Drives the tween shortcuts frame by frame and compares scale, position, text, colour and scroll
 * position at known times. A test starts a tween, often with a linear ease so that the values in
 * between can be worked out by hand, and then moves the engine clock with Advance. Callbacks
 * collect what happens at single steps. The engine world is reset around every test.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Player.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Tween/Tweens.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"
#include "LumoFramework/Scripts/Tools/Math/BezierHelper.h"

#include <gtest/gtest.h>
#include <vector>

namespace Lumo
{
namespace
{
using Engine::Vector3;

class DoTweenHelperTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::World::Reset();
        node = Engine::GameObject::Create("node")->transform();
    }
    void TearDown() override { Engine::World::Reset(); }

    // Frames of 1/64 s keep float time exact.
    void Advance(float seconds)
    {
        // The small margin keeps rounding from adding a frame. A time that is no multiple of 1/64
        // is rounded up: 0.33 s takes 22 frames, or 0.34375 s.
        for (float t = 0; t < seconds - 1e-5f; t += 1.0f / 64)
        {
            Engine::Player::Step(1.0f / 64);
        }
    }

    Engine::Transform* node = nullptr;
};

TEST_F(DoTweenHelperTest, PopInOvershootsAndSettlesAtOne)
{
    bool done = false;
    float peak = 0;
    auto tween = DoTweenHelper::DoPopAnim(node, true, 0.33f, [&] { done = true; });
    EXPECT_TRUE(tween.IsActive());
    // The start scale is set by the call itself, before any frame has run.
    EXPECT_FLOAT_EQ(node->localScale().x, 0.5f);
    tween.OnUpdate([&] { peak = std::max(peak, node->localScale().x); });
    Advance(0.34375f);
    EXPECT_GT(peak, 1.0f);
    EXPECT_EQ(node->localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(done);
}

TEST_F(DoTweenHelperTest, PopOutIgnoresTheDurationAndReturnsNothing)
{
    bool done = false;
    // The 5 seconds have no effect: done is still false after 20 frames (0.3125 s) and true after
    // 22 (0.34375 s). The result is not a valid tween, so a caller cannot change or stop it
    // through that.
    const auto tween = DoTweenHelper::DoPopAnim(node, false, 5.0f, [&] { done = true; });
    EXPECT_FALSE(tween.valid());
    Advance(0.3125f);
    EXPECT_FALSE(done);
    Advance(0.03125f); // past 0.33 s
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(node->localScale().x, 0.3f);
}

TEST_F(DoTweenHelperTest, ScaleShortcutsAndFloatReportEveryStep)
{
    DoTweenHelper::DoScaleFromTo(node, 2, 4, 0.5f).SetEase(Engine::Ease::Linear);
    EXPECT_FLOAT_EQ(node->localScale().y, 2);
    std::vector<float> seen;
    DoTweenHelper::DoFloat(10, 20, 0.0625f, [&](float v) { seen.push_back(v); }).SetEase(Engine::Ease::Linear);
    // Halfway through 0.5 s the scale from 2 to 4 is at 3. The float takes 4 frames of 10 / 4 =
    // 2.5 each, so the first value reported is 12.5, not the start value 10.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(node->localScale().z, 3);
    EXPECT_EQ(seen, (std::vector<float>{12.5f, 15, 17.5f, 20}));

    // The first scale tween is only half done and would go on writing the scale. Killing it leaves
    // the node at 3, which is where the breath starts and where its second loop returns.
    Engine::Tweens::Kill(node);
    DoTweenHelper::DoBreathScale(node, 1, 0.25f, 2).SetEase(Engine::Ease::Linear);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(node->localScale().x, 1);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(node->localScale().x, 3); // and back
}

TEST_F(DoTweenHelperTest, TimerRunsAtOnceAndAfterEachIntervalOfRealTime)
{
    std::vector<float> calls;
    // Three intervals plus the call made at once give four calls. At half time scale, a timer on
    // game time would reach its first interval only after 0.5 s of real time, not 0.25 s.
    DoTweenHelper::AddTimer(3, 0.25f, [&] { calls.push_back(Engine::Time::unscaledTime()); });
    Engine::Time::SetTimeScale(0.5f);
    Advance(1.5f);
    EXPECT_EQ(calls, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
}

TEST_F(DoTweenHelperTest, TimerWithoutImmediateCallRunsEvenWhileTimeStands)
{
    int calls = 0;
    Engine::Time::SetTimeScale(0);
    DoTweenHelper::AddTimer(
        1, 0.25f, [&] { ++calls; }, nullptr, false);
    EXPECT_EQ(calls, 0);
    Advance(0.25f);
    EXPECT_EQ(calls, 1);
    // A count of 1 means one call in all: another second adds none.
    Advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(DoTweenHelperTest, DelayLinkedToADestroyedObjectNeverCalls)
{
    int calls = 0;
    Engine::GameObject* owner = Engine::GameObject::Create("owner");
    DoTweenHelper::Delay(
        0.5f, [&] { ++calls; }, owner);
    // The two callbacks add 1 and 10, so the sum tells which of them ran: 10 means only the one
    // without a link, 11 would mean both.
    DoTweenHelper::Delay(0.5f, [&] { calls += 10; });
    Advance(0.25f);
    Engine::Object::Destroy(owner);
    Advance(0.5f);
    EXPECT_EQ(calls, 10);
}

TEST_F(DoTweenHelperTest, BezierMoveWithOneSegmentGoesStraightToTheEnd)
{
    node->SetPosition({0, 0, 0});
    auto seq = DoTweenHelper::DoBezierMove(node, {0, 0, 0}, {100, 200, 0}, 1, 0.25f, 0.5f, 0.1f);
    // The duration covers the move alone, not the 0.25 s delay. With a single segment there is no
    // later step for the 0.1 to shorten.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Advance(0.5f); // 0.25 s into the move after the 0.25 s delay
    EXPECT_FLOAT_EQ(node->position().x, 50);
    EXPECT_FLOAT_EQ(node->position().y, 100);
    Advance(0.25f);
    EXPECT_EQ(node->position(), Vector3(100, 200, 0));
}

TEST_F(DoTweenHelperTest, BezierStepsShortenByDeltaAndVisitTheCurvePoints)
{
    const Vector3 start(0, 0, 0), end(64, 64, 0);
    auto seq = DoTweenHelper::DoBezierMove(node, start, end, 4, 0, 1, 0.0625f);
    // Four steps over 1 s begin at 0.25 s, and each later one is 0.0625 s shorter, 0.625 s in all.
    // After the first step the node is a quarter of the way along the curve's parameter.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.25f + 0.1875f + 0.125f + 0.0625f);
    Advance(0.25f);
    const Vector3 first = BezierHelper::Calculate3OrderPoint(0.25f, start, {32, 8, 0}, {64, 38.4f, 0}, end);
    EXPECT_NEAR(node->position().x, first.x, 1e-4f);
    EXPECT_NEAR(node->position().y, first.y, 1e-4f);
    // 0.375 s of the move is left, so this runs four frames past the end, and the node must rest
    // exactly on it.
    Advance(0.4375f);
    EXPECT_EQ(node->position(), end);
}

TEST_F(DoTweenHelperTest, TextTypesOneCodePointPerStepAndNothingWithoutLabelOrText)
{
    auto* label = Engine::GameObject::Create("label", nullptr, true)->AddComponent<Engine::Text>();
    label->SetText("old");
    EXPECT_FALSE(DoTweenHelper::DoText(label, "", 0.1f).valid());
    EXPECT_FALSE(DoTweenHelper::DoText(nullptr, "text", 0.1f).valid());
    EXPECT_EQ(label->text(), "old");
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);

    const std::string context = "Aภ€!"; // 1, 3, 3 and 1 bytes
    auto tween = DoTweenHelper::DoText(label, context, 1.0f / 64).SetEase(Engine::Ease::Linear);
    EXPECT_EQ(label->text(), "");
    // The length counts code points, not bytes: 4 steps for the 8 bytes. A cut by bytes would show
    // broken characters in the middle of the two longer ones.
    EXPECT_FLOAT_EQ(tween.Duration(), 4.0f / 64);
    std::vector<std::string> shown;
    tween.OnUpdate([&] { shown.push_back(label->text()); });
    Advance(4.0f / 64);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "Aภ", "Aภ€", context}));
}

TEST_F(DoTweenHelperTest, BreathAlphaKeepsTheColourAndSwingsTheAlphaBack)
{
    auto* image = Engine::GameObject::Create("image", nullptr, true)->AddComponent<Engine::Image>();
    image->SetColor({1, 0.5f, 0, 1});
    // The end colour is fixed here as (1, 0.5, 0) with alpha 0.25. The start colour is read only
    // when the tween first runs, after the change to blue below, so the second loop returns to
    // blue.
    DoTweenHelper::DoBreathAlpha(image, 0.25f, 0.25f, 2).SetEase(Engine::Ease::Linear);
    image->SetColor({0, 0, 1, 1}); // the end colour was taken at the call
    Advance(0.25f);
    EXPECT_EQ(image->color(), Engine::Color(1, 0.5f, 0, 0.25f));
    Advance(0.25f);
    EXPECT_EQ(image->color(), Engine::Color(0, 0, 1, 1)); // back to where the tween started
    EXPECT_FALSE(Engine::Tweens::IsTweening(image));
}

class ScrollTweenTest : public DoTweenHelperTest
{
protected:
    void SetUp() override
    {
        DoTweenHelperTest::SetUp();
        view = Engine::GameObject::Create("view", nullptr, true);
        Rect(view)->SetSizeDelta({100, 100});
        auto* content = Engine::GameObject::Create("content", view->transform(), true);
        // Content of 300 in a view of 100 leaves 200 to scroll on both axes, so normalised
        // positions between 0 and 1 have a real range.
        Rect(content)->SetSizeDelta({300, 300});
        scroll = view->AddComponent<Engine::ScrollRect>();
        scroll->SetContent(Rect(content));
        scroll->SetNormalizedPosition({0, 1});
    }
    static Engine::RectTransform* Rect(Engine::GameObject* go)
    {
        return dynamic_cast<Engine::RectTransform*>(go->transform());
    }

    Engine::GameObject* view = nullptr;
    Engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTweenTest, EachAxisTweensFromWhereItIsWithoutMovingTheOther)
{
    DoTweenHelper::DoScrollHorizontal(scroll, 1, 0.25f).SetEase(Engine::Ease::Linear);
    DoTweenHelper::DoScrollVertical(scroll, 0, 0.5f).SetEase(Engine::Ease::Linear);
    // Horizontal is halfway through its 0.25 s, at 0.5. Vertical is a quarter through its 0.5 s
    // and has gone from 1 to 0.75. A tween that wrote both axes would spoil the other's value.
    Advance(0.125f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5f);
    Advance(0.375f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
}

TEST_F(ScrollTweenTest, ScrollOfADestroyedViewStopsWithoutTouchingIt)
{
    auto tween = DoTweenHelper::DoScrollVertical(scroll, 0, 0.5f);
    Advance(0.125f);
    // Destroyed at once and not at the end of a frame, so the very next step finds the view gone
    // and the tween has to end by itself.
    Engine::Object::DestroyImmediate(view);
    Advance(0.5f);
    EXPECT_FALSE(tween.IsActive());
}

} // namespace
} // namespace Lumo
