// Frame-loop wiring of the UI: fade tweens of graphics and groups, and what World::Reset leaves behind.
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "UITestSupport.h"

namespace Engine::UITest
{
namespace
{

using UISystemTest = UITestBase;

TEST_F(UISystemTest, FadeAndColourTweensDriveGraphicsAndGroups)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = Make("Image", canvas->transform(), {0, 0, 10, 10}, Color(1, 0, 0, 1));
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    DoFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    DoFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
    // 30 frames of 1/60 s are half of the one-second fades: the image goes from 1 to 0.5, and the
    // group, heading for 0.5, to 0.75. The tolerance of 0.02 allows for about one frame.
    Step(30);
    EXPECT_NEAR(image->color().a, 0.5f, 0.02f);
    EXPECT_NEAR(group->alpha(), 0.75f, 0.02f);
    EXPECT_EQ(image->color().r, 1.0f) << "a fade leaves the colour";
    // Also ends the fade at this point, so it cannot pull alpha down while the colour tween below
    // brings it back to 1.
    EXPECT_EQ(Tweens::Kill(image), 1) << "the graphic is the tween's target";
    DoColor(image, Color(0, 0, 1, 1), 0.5f);
    // One frame more than the 30 that 0.5 s takes, so rounding cannot leave the tween just short
    // of its end.
    Step(31);
    EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
}

TEST_F(UISystemTest, WorldResetForgetsEventSystemAndCanvases)
{
    MakeEventSystem();
    MakeCanvas("Canvas");
    Step();
    ASSERT_NE(EventSystem::current(), nullptr);
    World::Reset();
    EXPECT_EQ(EventSystem::current(), nullptr);
    EXPECT_TRUE(Canvas::allCanvases().empty());
    EXPECT_EQ(GameObject::liveGameObjectCount(), 0);
}

TEST_F(UISystemTest, OnlyTheCurrentEventSystemTakesInputAndDisablingItStopsInput)
{
    EventSystem* first = MakeEventSystem();
    EventSystem* second = MakeEventSystem();
    EXPECT_EQ(EventSystem::current(), first);
    EventSystem::SetCurrent(second);
    EXPECT_EQ(EventSystem::current(), second);
    second->SetEnabled(false);
    // Disabling the current system hands the role back to the one still enabled; with none left,
    // current is null.
    EXPECT_EQ(EventSystem::current(), first);
    first->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
}

} // namespace
} // namespace Engine::UITest
