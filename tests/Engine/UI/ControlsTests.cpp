// The controls driven by pointer and keyboard input: scroll view, slider, toggle group and input field.
#include "Engine/Core/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/ToggleGroup.h"
#include "UITestSupport.h"

namespace Engine::UITest
{
namespace
{

// Each test builds its controls under one canvas, feeds input as a single finger and steps frames
// so that the event system turns it into presses, drags and clicks. Results are read from the
// control and from lists that its listeners fill. Those listeners capture locals of the test by
// reference, so events must not fire after the test body has returned.
class ControlsTest : public UITestBase
{
protected:
    void SetUp() override
    {
        UITestBase::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas("Canvas");
    }

    // Phase 0 presses, 1 moves and any other value lifts. The finger id is 1 throughout, so
    // successive calls form one gesture, and a press has to be followed by a lift before the next
    // press.
    static void Touch(int phase, Vector2 at)
    {
        if (phase == 0)
            Input::FeedTouchDown(1, at);
        else if (phase == 1)
            Input::FeedTouchMove(1, at);
        else
            Input::FeedTouchUp(1, at);
        // One frame per event keeps press, move and lift apart, so the control sees each of them
        // in turn.
        Step();
    }

    // An image with the control on it.
    template <class T>
    static T* Control(const std::string& name, Transform* parent, Rect pixels)
    {
        // Make supplies the image that pointer hits land on; the control is added to the same
        // object.
        return Make(name, parent, pixels)->gameObject()->AddComponent<T>();
    }

    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ScrollViewDragsElasticallyAndSpringsBack)
{
    Image* view = Make("View", canvas->transform(), {50, 50, 100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    GameObject* contentObject = GameObject::Create("Content", view->transform(), true);
    RectTransform* content = RectOf(contentObject);
    // With anchors and pivot at the top-left, anchoredPosition().y is the distance scrolled: 0 at
    // the top and 400 - 100 = 300 at the bottom end.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({100, 400});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // The item is the top quarter of the content, so it fills the view while the view is scrolled
    // to the top.
    Button* button = Control<Button>("Item", contentObject->transform(), {0, 300, 100, 100});
    int clicks = 0;
    button->onClick() += [&clicks] { ++clicks; };
    std::vector<Vector2> reported;
    scroll->onValueChanged() += [&reported](Vector2 v) { reported.push_back(v); };
    Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "content top at the view's top";

    // Drag the content up by 150 px: begins past the threshold, then follows the finger.
    Touch(0, {100, 100});
    // The finger moves through 110, 130 and so on to 250. The move to 110 starts the drag and
    // becomes its origin, so the content travels 250 - 110 = 140, not the full 150.
    for (int y = 110; y <= 250; y += 20)
        Touch(1, {100, static_cast<float>(y)});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 140.0f, 0.01f) << "moved as far as the finger since the drag began";
    // The normalized position runs from 1 at the top to 0 at the bottom, over the 300 units that
    // can scroll.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 140.0f / 300.0f, 0.001f);
    ASSERT_FALSE(reported.empty());

    // Pulled past the bottom end, the content lags behind the finger.
    Touch(1, {100, 600});
    float pulled = content->anchoredPosition().y;
    EXPECT_GT(pulled, 300.0f);
    EXPECT_LT(pulled, 300.0f + 350.0f);
    // Beyond the bottom end the normalized position leaves its range: a content y of 330, for
    // example, gives 1 - 330 / 300 = -0.1.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.0f);
    Touch(2, {100, 600});
    EXPECT_EQ(clicks, 0) << "a drag is no click";
    // The spring works over time after the release, so it gets 90 frames to settle before the
    // position is compared.
    Step(90);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 0.5f) << "springs back to the end";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 0.01f);

    // Half of the 300 scrollable units puts the content at y 150.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 150.0f, 0.01f);
    Step();

    // A tap on the item is still a click.
    Touch(0, {100, 120});
    Touch(2, {100, 120});
    EXPECT_EQ(clicks, 0) << "the item is scrolled out of the tap";
    // Back at the top the item lies under the finger again. Press and lift at the same point never
    // start a drag, so the click reaches the button.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Step();
    Touch(0, {100, 100});
    Touch(2, {100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ScrollViewKeepsInertiaAndClampedStopsAtTheEnd)
{
    Image* view = Make("View", canvas->transform(), {0, 0, 100, 100});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The content spans -300 to 100 in a view 100 high: the top edges meet and 300 units are
    // hidden below. Here the bottom end is at y 0, unlike the test above, which anchors the
    // content at its top.
    Image* content = Make("Content", view->transform(), {0, -300, 100, 400});
    scroll->SetContent(RectOf(content->gameObject()));
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Step();

    Touch(0, {50, 20});
    // A steady 20 px per frame up to the lift gives the scroll view a speed to carry on with.
    for (int y = 40; y <= 100; y += 20)
        Touch(1, {50, static_cast<float>(y)});
    Touch(2, {50, 100});
    // The position at the lift is kept so that later movement can be put down to inertia alone.
    float released = RectOf(content->gameObject())->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 100.0f);
    Step(5);
    EXPECT_GT(RectOf(content->gameObject())->anchoredPosition().y, released) << "keeps moving after release";
    // Enough frames for the content to run into the end. Clamped movement stops it exactly there
    // and clears the velocity, so no spring back follows.
    Step(300);
    EXPECT_NEAR(RectOf(content->gameObject())->anchoredPosition().y, 0.0f, 0.001f) << "clamped at the end";
    EXPECT_EQ(scroll->velocity(), Vector2::zero());

    // The mouse wheel scrolls the view under the pointer: up moves the content down.
    scroll->SetScrollSensitivity(20);
    // The pointer has to be over the view before the wheel step is handled, because the view under
    // it takes the scroll.
    Input::FeedMousePosition({50, 50});
    Input::FeedMouseScroll({0, 1});
    Step();
    // One wheel notch times the sensitivity of 20 moves the content from 0 to -20.
    EXPECT_NEAR(RectOf(content->gameObject())->anchoredPosition().y, -20.0f, 0.001f);
}

TEST_F(ControlsTest, SliderFollowsPressAndDrag)
{
    Image* background = Make("Slider", canvas->transform(), {0, 0, 200, 20});
    auto* slider = background->gameObject()->AddComponent<Slider>();
    GameObject* fillArea = GameObject::Create("FillArea", background->transform(), true);
    // The fill area covers the whole track, so the fill's anchorMax().x is the slider's value as a
    // fraction of its range.
    Stretch(fillArea);
    Image* fill = Make("Fill", fillArea->transform(), {0, 0, 0, 0});
    Stretch(fill->gameObject());
    slider->SetFillRect(RectOf(fill->gameObject()));
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    // Listening starts after the range is set, so the first entry in the list is the press.
    slider->onValueChanged() += [&values](float v) { values.push_back(v); };
    Step();

    // The track is 200 px wide for a range of 10, so x 50 means 50 / 200 * 10 = 2.5.
    Touch(0, {50, 10});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f) << "jumps to the press";
    EXPECT_FLOAT_EQ(RectOf(fill->gameObject())->anchorMax().x, 0.25f);
    Touch(1, {100, 10});
    EXPECT_FLOAT_EQ(slider->value(), 5.0f) << "drags with no threshold";
    // The finger is 200 px beyond the right end, yet the drag stays with the slider and the value
    // stops at the maximum.
    Touch(1, {400, 10});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "clamped";
    Touch(2, {400, 10});
    // Three changes give three events; the lift changes nothing and adds none.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 10.0f}));

    slider->SetWholeNumbers(true);
    // Whole numbers round 3.4 to 3, and this setter leaves the listeners out, so the list keeps
    // its three entries.
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn)
{
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = Control<Toggle>("A", canvas->transform(), {0, 0, 50, 50});
    Toggle* b = Control<Toggle>("B", canvas->transform(), {100, 0, 50, 50});
    Image* check = Make("Check", a->transform(), {0, 0, 50, 50});
    a->SetGraphic(check);
    // Without a transition the check mark's alpha can be compared right after the tap, with no
    // fade to wait for.
    a->SetToggleTransition(Toggle::ToggleTransition::None);
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<bool> changesOfB;
    b->onValueChanged() += [&changesOfB](bool on) { changesOfB.push_back(on); };
    Step();
    // The toggle hides its graphic through the tint, so the graphic's own colour is not what to
    // look at here.
    EXPECT_FLOAT_EQ(check->tintColor().a, 0.0f) << "check mark hidden while off";

    Touch(0, {25, 25});
    Touch(2, {25, 25});
    EXPECT_TRUE(a->isOn());
    EXPECT_FLOAT_EQ(check->tintColor().a, 1.0f);
    Touch(0, {125, 25});
    Touch(2, {125, 25});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // This tap asks the toggle that is on to switch off. The group does not allow that yet, so it
    // stays on.
    Touch(0, {125, 25});
    Touch(2, {125, 25});
    EXPECT_TRUE(b->isOn()) << "the last toggle on stays on";
    // The second entry comes from the refused switch-off: listeners hear true again although the
    // state ends where it was.
    EXPECT_EQ(changesOfB, (std::vector<bool>{true, true}));
    // Must come before SetIsOn(false), since until then the group keeps its last toggle on.
    group->SetAllowSwitchOff(true);
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWhileFocused)
{
    Image* box = Make("Input", canvas->transform(), {0, 0, 200, 40});
    auto* field = box->gameObject()->AddComponent<InputField>();
    Text* label = Make<Text>("Text", box->transform(), {0, 0, 200, 40});
    Text* placeholder = Make<Text>("Placeholder", box->transform(), {0, 0, 200, 40});
    placeholder->SetText("Name");
    field->SetTextComponent(label);
    field->SetPlaceholder(placeholder);
    // The limit is 5, so "A" followed by "bcdefg" is cut to "Abcde" further down.
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->onEndEdit() += [&ended](const std::string& t) { ended.push_back(t); };
    Step();
    EXPECT_TRUE(placeholder->enabled());

    // The step uses up this text while the field has no focus, so it does not turn up once the
    // field is tapped.
    Input::FeedText("ignored");
    Step();
    EXPECT_EQ(field->text(), "") << "not focused yet";

    Touch(0, {50, 20});
    Touch(2, {50, 20});
    EXPECT_TRUE(field->isFocused());
    // The control character \x01 is dropped, while ñ, two bytes in UTF-8, is kept whole.
    Input::FeedText("Añ\x01");
    Step();
    EXPECT_EQ(field->text(), "Añ");
    EXPECT_EQ(label->text(), "Añ");
    EXPECT_FALSE(placeholder->enabled());
    // The key is released only after the step, so the frame sees it go down; without the release
    // it would still count as held later.
    Input::FeedKey(KeyCode::Backspace, true);
    Step();
    Input::FeedKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "A") << "backspace removes a whole code point";
    Input::FeedText("bcdefg");
    Step();
    EXPECT_EQ(field->text(), "Abcde") << "character limit";
    // Return ends editing: focus goes and onEndEdit gets the final text once.
    Input::FeedKey(KeyCode::Return, true);
    Step();
    Input::FeedKey(KeyCode::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Abcde"}));

    // Escape restores the text from before editing; pressing elsewhere ends editing too.
    Touch(0, {50, 20});
    Touch(2, {50, 20});
    Input::FeedText("!");
    Step();
    Input::FeedKey(KeyCode::Escape, true);
    Step();
    Input::FeedKey(KeyCode::Escape, false);
    EXPECT_EQ(field->text(), "Abcde");
    Touch(0, {50, 20});
    Touch(2, {50, 20});
    EXPECT_TRUE(field->isFocused());
    // The box ends at y 40, so a press at y 150 lands outside it.
    Touch(0, {50, 150});
    Touch(2, {50, 150});
    EXPECT_FALSE(field->isFocused());
    // Return, Escape and the press outside each ended one edit.
    EXPECT_EQ(ended.size(), 3u);
}

} // namespace
} // namespace Engine::UITest
