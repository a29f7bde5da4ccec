// The layout widgets: the safe area's top edge, the spinner's turn, the A/B picture swap and the press-and-hold base.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"
#include "Engine/Reflection/EngineComponents.h"
#include "Engine/Reflection/TypeRegistry.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEventData.h"
#include "GameScripts/ABTest/ABTestMgr.h"
#include "GameScripts/GameServicesFixture.h"
#include "GameScripts/UIModule/Components/Widgets/BaseTouch.h"
#include "GameScripts/UIModule/Components/Widgets/SafeArea.h"
#include "GameScripts/UIModule/Components/Widgets/UIRotate.h"
#include "GameScripts/UIModule/Components/Widgets/UITestStyle.h"
#include "GameScripts/UIModule/GameComponents.h"

#include <gtest/gtest.h>

namespace
{

using MainGame::SafeArea;

TEST(SafeAreaTest, TopEdgeGoesBelowTheUnsafeStripInUIUnitsPlusItsOffset)
{
    struct Case
    {
        float height;
        Engine::Rect area;
        float factor, extra, top;
    };
    // The area's y counts from the bottom, so the strip above it is height - (y + area height),
    // divided by factor to get UI units. The fourth case has 2400 - (50 + 2250) = 100 pixels, 100
    // / 0.5 = 200 units, plus the extra 10, hence -210. The result is negative because the top
    // edge moves down.
    for (const Case& c : {Case{1920, {0, 0, 1080, 1920}, 1, 0, 0}, Case{1920, {0, 0, 1080, 1920}, 1, 30, -30},
                          Case{2400, {0, 0, 1080, 2300}, 1, 0, -100}, Case{2400, {0, 50, 1080, 2250}, 0.5f, 10, -210},
                          // The unsafe strip at the bottom is left alone.
                          Case{2400, {0, 120, 1080, 2280}, 1, 0, 0}})
        EXPECT_FLOAT_EQ(SafeArea::TopOffset(c.height, c.area, c.factor, c.extra), c.top)
            << c.height << " " << c.area.y << "+" << c.area.height << " at " << c.factor;
}

class LayoutWidgetTest : public GameServicesTest
{
protected:
    void SetUp() override
    {
        GameServicesTest::SetUp();
        Engine::RegisterEngineComponents();
        MainGame::RegisterGameComponents();
        StartStore();
    }

    // A node made inactive, given its component's fields, then woken, as a template copy is.
    template <class T, class Setup>
    static T* Make(Setup setup)
    {
        auto* node = Engine::GameObject::Create("widget", nullptr, true);
        // Has to come before AddComponent: on an active node the widget would wake with its
        // default fields, before setup had filled them in.
        node->SetActive(false);
        T* widget = node->AddComponent<T>();
        setup(*widget);
        node->SetActive(true);
        return widget;
    }
    // Counts whole frames at 60 a second, rounded to the nearest: 0.5 gives 30 frames, 0.49 gives
    // 29 and 0.51 gives 31. Waits that differ by less than a frame may come out the same.
    static void Seconds(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    }
};

TEST_F(LayoutWidgetTest, SafeAreaSetsItsEdgesWhenCreated)
{
    // The screen is set before the widget is made, and no frame runs before the checks, so the
    // edges must be worked out as it wakes.
    Engine::Screen::SetSize(1080, 2400);
    Engine::Screen::SetSafeArea({0, 0, 1080, 2280});
    SafeArea* area = Make<SafeArea>(
        [](SafeArea& widget)
        {
            widget.m_SafeAreaTopOffset = 20;
            widget.m_SafeAreaBottomOffset = 40;
        });
    auto* rect = dynamic_cast<Engine::RectTransform*>(area->transform());
    // The strip at the top is 2400 - 2280 = 120, plus the widget's own 20, which makes -140. The
    // bottom edge takes its offset of 40 as it is.
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -140.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 40.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 0.0f);
}

TEST_F(LayoutWidgetTest, SpinnerTurnsBySpeedTimesGameTime)
{
    MainGame::UIRotate* spinner = Make<MainGame::UIRotate>([](MainGame::UIRotate& widget) { widget.speed = 90; });
    Seconds(0.5f);
    // 90 degrees a second for half a second is 45. One frame turns it by 1.5 degrees, so the
    // tolerance of 0.5 still catches a missing or extra frame.
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 45.0f, 0.5f);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(LayoutWidgetTest, TestStyleShowsTheNewPictureOnlyForGroupTwo)
{
    auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    // These locals own the sprites; the widget gets plain pointers, so they must outlive every
    // style made in the loop.
    std::shared_ptr<Engine::Sprite> def = Engine::Sprite::Create(texture, {0, 0, 2, 2});
    std::shared_ptr<Engine::Sprite> fresh = Engine::Sprite::Create(texture, {2, 2, 2, 2});
    for (int group : {0, 1, 2, 3})
    {
        // The group is chosen before the widget is made, so it is in place from the moment the
        // widget wakes. A new widget per group keeps an earlier picture from carrying over.
        ABTestMgr::S()->SetAbTestGroup(MainGame::UITestStyle::kTest, group);
        MainGame::UITestStyle* style = Make<MainGame::UITestStyle>(
            [&](MainGame::UITestStyle& widget)
            {
                widget.image = widget.gameObject()->AddComponent<Engine::Image>();
                widget.defUI = def.get();
                widget.newUI = fresh.get();
            });
        Frame();
        EXPECT_EQ(style->image->sprite(), group == 2 ? fresh.get() : def.get()) << "group " << group;
    }
}

// Counts the callbacks of the base class, which decides between a click and a long press from the
// pointer events it gets.
class CountingTouch : public MainGame::BaseTouch
{
    ENGINE_COMPONENT_DERIVED(CountingTouch, MainGame::BaseTouch)

public:
    void OnTouchClick() override { ++clicks; }
    void OnLongTouchClick() override { ++longPresses; }
    void OnLongTouchEnd() override { ++longEnds; }

    int clicks = 0;
    int longPresses = 0;
    int longEnds = 0;
};

TEST_F(LayoutWidgetTest, APressHeldHalfASecondIsALongPressAndNeverAClick)
{
    // RegisterGameComponents() cannot know a type declared in this test, so it is registered here
    // before Make adds it to a node.
    Engine::TypeRegistry::Register<CountingTouch>();
    struct Case
    {
        float held;
        int clicks, longPresses;
    };
    // The first two cases sit on either side of the half-second limit, at 29 and 31 frames. The
    // third holds three times as long and must still count one long press, not one for each half
    // second.
    for (const Case& c : {Case{0.49f, 1, 0}, Case{0.51f, 0, 1}, Case{1.5f, 0, 1}})
    {
        CountingTouch* touch = Make<CountingTouch>([](CountingTouch&) {});
        Engine::PointerEventData pointer{Engine::PointerEventData::kMouseLeftId};
        touch->OnPointerDown(pointer);
        Seconds(c.held);
        // Holding alone must not end the press; the end belongs to the pointer going up.
        EXPECT_EQ(touch->longEnds, 0);
        touch->OnPointerUp(pointer);
        // The click is sent after the release in every case, a long press included, so the base
        // class itself has to swallow it there.
        touch->OnPointerClick(pointer);
        EXPECT_EQ(touch->clicks, c.clicks) << c.held;
        EXPECT_EQ(touch->longPresses, c.longPresses) << c.held;
        // The end is expected as often as the long press: once after a long hold and not at all
        // after a short one.
        EXPECT_EQ(touch->longEnds, c.longPresses) << c.held;
    }
}

} // namespace
