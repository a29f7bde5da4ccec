// The animated widgets: scale tweens and their per-object registry, counting labels, the damped swing, the endless
// rotation and the page flip.
#include "Engine/Core/World.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Text.h"
#include "LumoFramework/Scripts/Framework/UIModule/UIModuleComponents.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/BubbleAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CircleRotateAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/FlipAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/NumberUpdateAnim.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RotateForever.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/TextCountChanger.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

using namespace Lumo;

namespace UIPanelTests
{
namespace
{

// The frame counts below assume 60 frames a second, usually with a few to spare, so a tween of 1 s
// is given about 61 frames.
class AnimatedWidgetsTest : public UIPanelTest
{
protected:
    static Engine::GameObject* Make(const char* name) { return Engine::GameObject::Create(name, nullptr, true); }
};

TEST_F(AnimatedWidgetsTest, PopAndBreathScaleAroundTheStartingScale)
{
    Engine::Transform* pop = Make("Pop")->transform();
    BubbleAnim::PlayPopAction(pop, 1.0f);
    // 0.6 s is 36 frames, so frame 37 may lie just past the peak; the tolerance of 0.03 covers
    // that. The remaining 0.4 s takes 24 frames.
    Frame(37); // 0.6 s up
    EXPECT_NEAR(pop->localScale().x, 1.2f, 0.03f);
    Frame(25);
    EXPECT_FLOAT_EQ(pop->localScale().x, 1.0f);

    Engine::Transform* breath = Make("Breath")->transform();
    BubbleAnim::PlayBreathEffect(breath, 1.0f, 1);
    // The breath sets its low scale at once, before a frame has run, and its single round ends
    // there too. The object is left at 0.9, not at the 1.0 it had before.
    EXPECT_FLOAT_EQ(breath->localScale().x, 0.9f);
    Frame(61);
    EXPECT_NEAR(breath->localScale().x, 1.1f, 0.01f);
    Frame(80);
    EXPECT_FLOAT_EQ(breath->localScale().x, 0.9f);
}

TEST_F(AnimatedWidgetsTest, TheBubbleWobbleDiesAway)
{
    Engine::Transform* bubble = Make("Bubble")->transform();
    BubbleAnim::PlayBubbleAction(bubble, 1.0f, 3.0f, 1);
    Frame(10);
    const Engine::Vector3 mid = bubble->localScale();
    // Guards against a wobble that does nothing, which would pass the sum check below with 1 + 1.
    EXPECT_NE(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.x + mid.y, 2.0f); // x grows exactly as y shrinks
    Frame(55);
    EXPECT_NEAR(bubble->localScale().x, 1.0f, 1e-4f);
}

TEST_F(AnimatedWidgetsTest, ARegisteredTweenIsCompletedOrKilledWhenTheNextComesUnderTheSameName)
{
    Engine::GameObject* object = Make("Target");
    Engine::Transform* t = object->transform();
    int completed = 0;
    Engine::Tween first = Engine::DoScale(t, 2.0f, 1.0f).OnComplete([&completed] { ++completed; });
    BubbleAnim::playTweenToTarget(object, first, "scale", true);
    Engine::Tween second = Engine::DoScale(t, 3.0f, 1.0f);
    // Registering the second tween completes the first: its callback runs and the scale jumps to
    // its end value of 2, although no frame has passed.
    BubbleAnim::playTweenToTarget(object, second, "scale", true);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(t->localScale().x, 2.0f);

    Engine::Tween third = Engine::DoScale(t, 4.0f, 1.0f).OnComplete([&completed] { ++completed; });
    // The flag belongs to the incoming call and decides the fate of the tween being replaced. The
    // second was registered with true, yet this false kills it without completing it.
    BubbleAnim::playTweenToTarget(object, third, "scale", false);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(completed, 1);
    // Another name leaves the registered one alone.
    BubbleAnim::playTweenToTarget(object, Engine::DoScale(t, 5.0f, 1.0f), "other", false);
    EXPECT_TRUE(third.IsActive());
}

TEST_F(AnimatedWidgetsTest, NumberLabelCountsInStepsAndLandsOnTheTarget)
{
    Engine::GameObject* object = Make("Number");
    auto* label = object->AddComponent<Engine::Text>();
    auto* anim = object->AddComponent<NumberUpdateAnim>();
    anim->InitLabel(100, "x");
    EXPECT_EQ(label->text(), "x100");

    anim->SetTargetValue(160, 0.5f); // 30 steps of 2
    // Three steps of 2 take 100 to 106.
    Frame(3);
    EXPECT_EQ(anim->number(), 106);
    anim->SetTargetValue(200); // only the target changes
    // At 2 a step, going from 106 to 200 would take 47 frames, yet the count is over within 30.
    // The end is therefore set by the original duration, and the last step writes the target
    // whatever distance is left.
    Frame(30);
    EXPECT_FALSE(anim->isChange());
    EXPECT_EQ(label->text(), "x200");

    // A step below the step count: the number stays put, then jumps.
    anim->SetTargetValue(210, 0.5f);
    Frame(10);
    // 10 spread over 30 steps is 0 in whole numbers, so nothing moves until the final step writes
    // 210.
    EXPECT_EQ(anim->number(), 200);
    Frame(25);
    EXPECT_EQ(anim->number(), 210);
}

TEST_F(AnimatedWidgetsTest, CountLabelPopsOnlyAfterAPositiveCount)
{
    Engine::GameObject* object = Make("Count");
    auto* label = object->AddComponent<Engine::Text>();
    auto* counter = object->AddComponent<TextCountChanger>();
    counter->SetCount(5);
    EXPECT_EQ(label->text(), "5");
    // The count before this one was 0, so the first value appears without a pop.
    EXPECT_FALSE(counter->isPopping());
    counter->SetCount(6);
    EXPECT_TRUE(counter->isPopping());
    Frame(19);
    EXPECT_NEAR(object->transform()->localScale().x, 1.2f, 0.04f);
    Frame(14);
    EXPECT_FALSE(counter->isPopping());
    EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1.0f);
    // The previous count of 6 would allow a pop; the false argument suppresses it.
    counter->SetCount(7, false);
    EXPECT_FALSE(counter->isPopping());
}

TEST_F(AnimatedWidgetsTest, TheSwingDecaysToItsEndAndATouchRestartsIt)
{
    Engine::GameObject* object = Make("Swing");
    Engine::Transform* target = Make("Bell")->transform();
    auto* swing = object->AddComponent<CircleRotateAnim>();
    swing->m_Target = target;
    swing->m_RotateSpeed = 720.0f;
    int finished = 0;
    swing->OnFinish += [&finished] { ++finished; };

    swing->StartAction();
    Frame(30);
    EXPECT_GT(std::abs(target->localEulerAngles().z), 0.0f);
    swing->StartAction(); // a touch while swinging starts again
    // A full swing is 270 frames. Had the second start been ignored, the first swing would have
    // ended by now, at 290 frames in all. The 15 frames after this reach 275, and the single
    // finish shows that the interrupted swing did not report one.
    Frame(260);           // 45 / 10 = 4.5 s
    EXPECT_EQ(finished, 0);
    Frame(15);
    EXPECT_EQ(finished, 1);

    swing->m_RandomDecalFactor = true;
    swing->StartAction();
    // The limits lie around the plain values, 10 plus or minus 5 and 45 plus or minus 10, with the
    // upper end excluded.
    EXPECT_GE(swing->currentDecalFactor(), 5.0f);
    EXPECT_LT(swing->currentDecalFactor(), 15.0f);
    EXPECT_GE(swing->currentMaxOffsetAngle(), 35.0f);
    EXPECT_LT(swing->currentMaxOffsetAngle(), 55.0f);
}

TEST_F(AnimatedWidgetsTest, RotationTurnsForeverAndDiesWithItsObject)
{
    Engine::GameObject* object = Make("Wheel");
    auto* rotate = object->AddComponent<RotateForever>();
    (void)rotate;
    Frame(75); // a quarter of 5 s, clockwise
    // Euler angles are read back from 0 to 360, so a clockwise quarter turn of -90 shows as 270.
    EXPECT_NEAR(object->transform()->localEulerAngles().z, 270.0f, 1.0f);
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 1);
    Engine::Object::Destroy(object);
    Frame(2);
    // An endless tween never finishes by itself, so the count can only fall to 0 if destroying the
    // object also ends its tween.
    EXPECT_EQ(Engine::Tweens::TotalActiveTweens(), 0);
}

TEST_F(AnimatedWidgetsTest, FlipFoldsTheFrontAndUnfoldsTheBack)
{
    Engine::GameObject* object = Make("Flip");
    auto* flip = object->AddComponent<FlipAnim>();
    Engine::Transform* front = Make("Front")->transform();
    Engine::Transform* back = Make("Back")->transform();
    flip->m_FrontPage = front;
    flip->m_BackPage = back;
    flip->FlipPage();
    Frame(18);
    // Near the halfway point both pages are almost edge-on: the front has folded and the back has
    // yet to open.
    EXPECT_NEAR(front->localScale().x, 0.0f, 0.05f);
    EXPECT_NEAR(back->localScale().x, 0.0f, 0.05f);
    Frame(20);
    EXPECT_FLOAT_EQ(back->localScale().x, 1.0f);
    // The two roles are swapped by the flip, so the next one folds the page that is now showing.
    EXPECT_EQ(flip->m_FrontPage.Get(), back);
}

} // namespace
} // namespace UIPanelTests
