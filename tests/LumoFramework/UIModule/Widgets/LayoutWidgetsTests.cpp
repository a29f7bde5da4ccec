// Layout, input and progress widgets: progress fills, point-fitted and followed rectangles, scroll clamping,
// pressed scales, toggled roots, camera sizes and the position trigger.
#include "Engine/Core/Debug.h"
#include "Engine/UI/Toggle.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/CameraSizeAdjuster.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/MultiStepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PopButton.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/PositionTrigger.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ProgressPositionSetter.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RectTransformModify.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/RectranformEX.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StepProgressBar.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/ToggleExtend.h"
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UIClickSoundComponent.h"
#include "LumoFramework/UIModule/UIPanelTest.h"

using namespace Lumo;

namespace UIPanelTests
{
namespace
{

class LayoutWidgetsTest : public UIPanelTest
{
protected:
    static Engine::GameObject* Make(const char* name, Engine::Transform* parent = nullptr)
    {
        return Engine::GameObject::Create(name, parent, true);
    }
    // Puts each image on a child object of its own, in fill order, and returns the references in
    // the form the bars' image lists take.
    static std::vector<Engine::Ref<Engine::Image>> Images(Engine::GameObject* parent, int count)
    {
        std::vector<Engine::Ref<Engine::Image>> images;
        for (int i = 0; i < count; ++i)
            images.emplace_back(Make("Step", parent->transform())->AddComponent<Engine::Image>());
        return images;
    }
    // Reads the fills back in list order, so a whole bar can be compared in one check.
    static std::vector<float> Fills(const std::vector<Engine::Ref<Engine::Image>>& images)
    {
        std::vector<float> fills;
        for (const auto& image : images)
            fills.push_back(image->fillAmount());
        return fills;
    }
};

TEST_F(LayoutWidgetsTest, ProgressBarsFillTheirStepsByProgress)
{
    Engine::GameObject* bar = Make("Multi");
    auto* multi = bar->AddComponent<MultiStepProgressBar>();
    multi->m_TargetImages = Images(bar, 2);
    multi->m_Precents = {0.5f, 0.5f};
    struct Case
    {
        float progress;
        std::vector<float> fills;
    };
    // Each step takes its share before the next gets anything. At 0.75 the first share of 0.5 is
    // used up and 0.25 of the next 0.5 remains, so the fills are 1 and 0.5. Progress of 1.5 is
    // clamped to 1. These fractions are exact in binary, which is why the floats can be compared
    // for equality.
    for (const Case& c : std::vector<Case>{{0.75f, {1.0f, 0.5f}}, {0.25f, {0.5f, 0.0f}}, {1.5f, {1.0f, 1.0f}}})
    {
        multi->SetProgress(c.progress);
        EXPECT_EQ(Fills(multi->m_TargetImages), c.fills) << c.progress;
    }
    EXPECT_FLOAT_EQ(multi->progress(), 1.0f);

    Engine::GameObject* stepObject = Make("Steps");
    auto* steps = stepObject->AddComponent<StepProgressBar>();
    steps->m_TargetImages = Images(stepObject, 4);
    // Four equal steps: 0.6 * 4 = 2.4, so two are full, the third holds 0.4 and the last is empty.
    // 0.6 is not exact in binary, hence the tolerance on the third.
    steps->SetProgress(0.6f);
    const std::vector<float> fills = Fills(steps->m_TargetImages);
    EXPECT_FLOAT_EQ(fills[0], 1.0f);
    EXPECT_FLOAT_EQ(fills[1], 1.0f);
    EXPECT_NEAR(fills[2], 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(fills[3], 0.0f);

    auto* setter = Make("Setter")->AddComponent<ProgressPositionSetter>();
    setter->m_Target = Make("Knob")->transform();
    setter->m_EndLocalPosition = {100, 20, 0};
    setter->SetProgress(1.5f); // not clamped
    // The knob runs past its end: 1.5 * 100 = 150.
    EXPECT_FLOAT_EQ(setter->m_Target->localPosition().x, 150.0f);
}

TEST_F(LayoutWidgetsTest, MultiStepSharesComeFromTheImageWidthsWhenAutoBuilt)
{
    Engine::GameObject* bar = Engine::GameObject::Create("Bar", nullptr, true);
    // The shares are built on activation, so the object stays inactive until the flag, the images
    // and their widths are in place. Activated earlier, it would have no widths to measure.
    bar->SetActive(false);
    static_cast<Engine::RectTransform*>(bar->transform())->SetSizeDelta({400, 20});
    auto* multi = bar->AddComponent<MultiStepProgressBar>();
    multi->m_AutoBiild = true;
    multi->m_TargetImages = Images(bar, 2);
    multi->m_TargetImages[0]->rectTransform()->SetSizeDelta({100, 20});
    multi->m_TargetImages[1]->rectTransform()->SetSizeDelta({300, 20});
    bar->SetActive(true);
    EXPECT_EQ(multi->m_Precents, (std::vector<float>{0.25f, 0.75f}));
    // The first share of 0.25 is filled and 0.375 is left over; against the second share of 0.75
    // that is half.
    multi->SetProgress(0.625f);
    EXPECT_EQ(Fills(multi->m_TargetImages), (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(LayoutWidgetsTest, LocatingPointsFitTheRectangleAndTooFewChangeNothing)
{
    Engine::GameObject* object = Make("Fit");
    auto* modify = object->AddComponent<RectTransformModify>();
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetSizeDelta({10, 10});
    const std::vector<Engine::Vector3> three{{0, 0, 0}, {0, 50, 0}, {80, 50, 0}};
    // Three points are too few for a rectangle, so the size must stay at 10 by 10.
    modify->SetLocatingPoints(three);
    EXPECT_EQ(rect->sizeDelta(), (Engine::Vector2{10, 10}));

    const std::vector<Engine::Vector3> four{{0, 0, 0}, {0, 50, 0}, {80, 50, 0}, {80, 0, 0}};
    // The points span 80 by 50 around a centre of (40, 25). The second argument is added to the
    // size, giving 82 by 54, and the third shifts the centre to (41, 26).
    modify->SetLocatingPoints(four, {2, 4}, {1, 1});
    EXPECT_EQ(rect->sizeDelta(), (Engine::Vector2{82, 54}));
    EXPECT_FLOAT_EQ(rect->localPosition().x, 41.0f);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 26.0f);
}

TEST_F(LayoutWidgetsTest, PressedButtonShrinksAndToggleShowsItsRoot)
{
    Engine::GameObject* button = Make("Button");
    auto* pop = button->AddComponent<PopButton>();
    Engine::PointerEventData data(0);
    pop->OnPointerDown(data);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.95f);
    pop->OnPointerUp(data);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);

    Engine::GameObject* toggleObject = Engine::GameObject::Create("Toggle", nullptr, true);
    // Kept inactive until both roots and the toggle's state are set, so the first pair of checks
    // shows that activation applies the state without waiting for a change.
    toggleObject->SetActive(false);
    auto* toggle = toggleObject->AddComponent<Engine::Toggle>();
    auto* extend = toggleObject->AddComponent<ToggleExtend>();
    extend->m_EnableStateRoot = Make("On");
    extend->m_DisableStateRoot = Make("Off");
    toggle->SetIsOn(false);
    toggleObject->SetActive(true);
    EXPECT_FALSE(extend->m_EnableStateRoot->activeSelf());
    EXPECT_TRUE(extend->m_DisableStateRoot->activeSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(extend->m_EnableStateRoot->activeSelf());
    EXPECT_FALSE(extend->m_DisableStateRoot->activeSelf());

    // Taken before the swap, because the component's reference points to the new root afterwards.
    // The toggle is on, so the old root must be hidden and the new one shown at once.
    Engine::GameObject* oldOn = extend->m_EnableStateRoot.Get();
    extend->SetEnableStateRoot(Make("NewOn"));
    EXPECT_FALSE(oldOn->activeSelf());
    EXPECT_TRUE(extend->m_EnableStateRoot->activeSelf());
}

TEST_F(LayoutWidgetsTest, AClickSoundWithoutANameLogsAndPlaysNothing)
{
    auto* sound = Make("Sound")->AddComponent<UIClickSoundComponent>();
    Engine::Debug::Capture capture;
    sound->PlaySound();
    sound->PlayToggleSound(true);
    // Both entry points report the missing name, one error each.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "sound name is null!!!"));
}

TEST_F(LayoutWidgetsTest, CameraSizeFitsTheReferenceResolution)
{
    struct Case
    {
        MatchMode mode;
        float width, height, size;
    };
    // The size is half the visible height in units. At 100 pixels a unit the reference is 10.8 by
    // 19.2 units, so an exact fit gives 19.2 / 2 = 9.6. At 1080x2400, showing 10.8 units across
    // needs 10.8 * 2400 / 1080 / 2 = 12. In Width mode 1440x1920 would need only 7.2 for the
    // width, but that would cut the height, so 9.6 stands.
    const std::vector<Case> cases = {
        {MatchMode::Height, 1080, 1920, 9.6f},  // exact
        {MatchMode::Height, 1080, 2400, 12.0f}, // taller: the width would be cut, so the view grows
        {MatchMode::Height, 1440, 1920, 9.6f},  // wider: still fits
        {MatchMode::Height, 900, 1920, 11.52f}, // narrower: widened to fit 10.8 units
        {MatchMode::Width, 1080, 1920, 9.6f},   {MatchMode::Width, 1440, 1920, 9.6f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraSizeAdjuster::OrthographicSize({1080, 1920}, 100, c.mode, true, c.width, c.height), c.size,
                    1e-3f)
            << c.width << "x" << c.height;
}

TEST_F(LayoutWidgetsTest, AnUnknownAnchorTypeLogsAndChangesNothing)
{
    auto* rect = static_cast<Engine::RectTransform*>(Make("Anchored")->transform());
    // A value that differs from the stretch anchors, so a fallback to some default would be
    // noticed.
    rect->SetAnchorMin({0.2f, 0.2f});
    Engine::Debug::Capture capture;
    RectranformEX::SetAnchor(rect, static_cast<AnchorType>(9));
    EXPECT_TRUE(capture.Contains("未知的锚点类型"));
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0.2f, 0.2f}));
    RectranformEX::SetAnchor(rect, AnchorType::Stretch);
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1, 1}));
}

TEST_F(LayoutWidgetsTest, ThePositionTriggerFiresForEveryCrossedStep)
{
    float watched = 0.0f;
    int fired = 0;
    PositionTrigger trigger;
    trigger.Init(
        {0, 100, 0},
        [&watched] {
            return Engine::Vector3{0, watched, 0};
        },
        [&fired]
        {
            // The returned value is the distance to the next trigger position, asked for anew at
            // each firing.
            ++fired;
            return 50.0f;
        },
        DirMode::Y);
    trigger.Update();
    EXPECT_EQ(fired, 0);
    watched = 220.0f;
    // One update catches up on the whole jump: it fires at 100, 150 and 200, then stops because
    // the next position, 250, lies beyond 220.
    trigger.Update();
    EXPECT_EQ(fired, 3); // at 100, 150 and 200
    EXPECT_FLOAT_EQ(trigger.triggerPos().y, 250.0f);

    PositionTrigger stuck;
    // The watched position already equals the trigger position and the step is 0, so firing could
    // never move the trigger past it.
    stuck.Init(
        {}, [] { return Engine::Vector3{}; }, [] { return 0.0f; }, DirMode::X);
    Engine::Debug::Capture capture;
    stuck.Update(); // returns instead of looping for ever
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 1);
}

} // namespace
} // namespace UIPanelTests
