// Pointer input through the event system: hit order, blocking, drag threshold, multi-touch, interactability,
// and hits on a canvas seen through a camera.
#include "Engine/Core/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransformUtility.h"
#include "UITestSupport.h"

#include <map>

namespace Engine::UITest
{
namespace
{

// Feeds made-up mouse and touch input to the event system and checks which components receive
// which callbacks. A test builds canvases and targets, runs a frame, then feeds input and steps
// again, because the fed input takes effect in the frame that follows. The handler components only
// count what they get, so a check compares totals gathered since the test began, not the result of
// the last click alone. The camera test also checks the screen-to-world conversions that such hits
// depend on.
class Recorder : public MonoBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler
{
public:
    int Count(const std::string& what) const
    {
        // Looking the name up with find keeps the method const and makes an event that was not
        // delivered read as 0 without adding an entry.
        auto found = m_Counts.find(what);
        return found == m_Counts.end() ? 0 : found->second;
    }
    void OnPointerDown(PointerEventData&) override { ++m_Counts["down"]; }
    void OnPointerUp(PointerEventData&) override { ++m_Counts["up"]; }
    void OnPointerClick(PointerEventData& e) override
    {
        ++m_Counts["click"];
        // Holds the id of the latest click only, which tells a mouse click from a touch and one
        // finger from another.
        lastPointerId = e.pointerId();
    }
    void OnPointerEnter(PointerEventData&) override { ++m_Counts["enter"]; }
    void OnPointerExit(PointerEventData&) override { ++m_Counts["exit"]; }

    int lastPointerId = 0;

private:
    std::map<std::string, int> m_Counts;
};

// Takes only the drag callbacks and no press or click, so a Recorder placed on a child can receive
// the press while the drag goes to this component above it.
class DragRecorder : public MonoBehaviour,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler
{
public:
    void OnInitializePotentialDrag(PointerEventData&) override { ++initialized; }
    void OnBeginDrag(PointerEventData&) override { ++began; }
    void OnDrag(PointerEventData& e) override
    {
        ++dragged;
        // Overwritten by each drag event, so it holds the movement of the last one, not the
        // distance from the press.
        lastDelta = e.delta();
    }
    void OnEndDrag(PointerEventData&) override { ++ended; }

    int initialized = 0;
    int began = 0;
    int dragged = 0;
    int ended = 0;
    Vector2 lastDelta;
};

// Counts clicks before Button handles them, which separates a click that was not delivered from
// one that the button received but did not pass to its listeners.
class CountingButton : public Button
{
public:
    void OnPointerClick(PointerEventData& e) override
    {
        ++received;
        Button::OnPointerClick(e);
    }
    int received = 0;
};

class PointerTest : public UITestBase
{
protected:
    void SetUp() override
    {
        // The base set-up resets the world, which would also remove an event system, so the event
        // system has to be made after it.
        UITestBase::SetUp();
        events = MakeEventSystem();
    }

    // Make adds an Image by default, which is the graphic a pointer can hit; the handler goes on
    // the same object, so a hit on the rect finds it without bubbling.
    template <class T = Recorder>
    T* Target(const std::string& name, Transform* parent, Rect pixels)
    {
        return Make(name, parent, pixels)->gameObject()->AddComponent<T>();
    }

    static void Press(Vector2 at)
    {
        // Position and button are fed before the same frame, so the press lands at the new point
        // and not at the previous one. The button stays down until Release.
        Input::FeedMousePosition(at);
        Input::FeedMouseButton(0, true);
        Step();
    }
    static void MoveTo(Vector2 at)
    {
        Input::FeedMousePosition(at);
        Step();
    }
    static void Release()
    {
        // Feeds no position, so the button goes up wherever the pointer was last moved.
        Input::FeedMouseButton(0, false);
        Step();
    }
    static void Click(Vector2 at)
    {
        // Takes two frames, one with the button down and one with it up, so that the press and the
        // release are seen as separate changes.
        Press(at);
        Release();
    }

    // Owned by the world and gone after the reset in TearDown; the fixture only borrows it.
    EventSystem* events = nullptr;
};

TEST_F(PointerTest, ClickReachesFrontMostTargetAndBubblesToItsHandler)
{
    // Created first, so first in the hierarchy, but in front by its sorting order.
    Canvas* front = MakeCanvas("Front", 1);
    Canvas* back = MakeCanvas("Back", 0);
    // Behind covers 0 to 100 and OnTop 50 to 150 on both axes, so (75, 75) lies in both and (25,
    // 25) only in Behind.
    Recorder* behind = Target("Behind", back->transform(), {0, 0, 100, 100});
    Recorder* onTop = Target("OnTop", front->transform(), {50, 50, 100, 100});
    Recorder* parent = Target("Parent", back->transform(), {150, 0, 50, 50});
    // Fills its parent's rect and has no handler, so the click at (160, 10) hits this image first
    // and has to climb to Parent.
    Make("Child", parent->transform(), {0, 0, 50, 50});
    Recorder* later = Target("LaterSibling", back->transform(), {0, 150, 50, 50});
    Recorder* earlier = Target("EarlierSibling", back->transform(), {0, 150, 50, 50});
    // Created last but moved to the front of the sibling list, so creation order and sibling order
    // disagree and the check below shows that sibling order decides.
    earlier->transform()->SetAsFirstSibling();
    Step();

    Click({75, 75});
    EXPECT_EQ(onTop->Count("down"), 1);
    EXPECT_EQ(onTop->Count("up"), 1);
    EXPECT_EQ(onTop->Count("click"), 1);
    EXPECT_EQ(onTop->lastPointerId, PointerEventData::kMouseLeftId);
    EXPECT_EQ(behind->Count("down") + behind->Count("click"), 0);

    Click({25, 25});
    EXPECT_EQ(behind->Count("click"), 1);

    Click({160, 10});
    EXPECT_EQ(parent->Count("click"), 1) << "a hit without a handler bubbles to its parent";

    Click({10, 160});
    EXPECT_EQ(later->Count("click"), 1) << "the later sibling draws on top";
    EXPECT_EQ(earlier->Count("click"), 0);

    // Only the graphic stops taking hits; the Recorder stays attached, and its click count must
    // remain at 1 while Behind rises to 2.
    onTop->GetComponent<Image>()->SetRaycastTarget(false);
    Click({75, 75});
    EXPECT_EQ(behind->Count("click"), 2) << "a graphic that is not a raycast target lets the click through";
    EXPECT_EQ(onTop->Count("click"), 1);
}

TEST_F(PointerTest, CanvasGroupThatBlocksNoRaycastsLetsPointersThrough)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Recorder* below = Target("Below", canvas->transform(), {0, 0, 200, 200});
    GameObject* panel = GameObject::Create("Panel", canvas->transform(), true);
    // The panel has no graphic of its own, so only its children can be hit. Covered takes the left
    // half and InIsland the right half, both lying over Below.
    Stretch(panel);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Recorder* covered = Target("Covered", panel->transform(), {0, 0, 100, 200});
    GameObject* island = GameObject::Create("Island", panel->transform(), true);
    Stretch(island);
    auto* restart = island->AddComponent<CanvasGroup>();
    // Cuts the island off from the panel's setting, so its own group, left at its default for
    // blocking, decides for InIsland.
    restart->SetIgnoreParentGroups(true);
    Recorder* inIsland = Target("InIsland", island->transform(), {100, 0, 100, 200});
    Step();

    Click({50, 50});
    EXPECT_EQ(covered->Count("click"), 0);
    EXPECT_EQ(below->Count("click"), 1);
    Click({150, 50});
    EXPECT_EQ(inIsland->Count("click"), 1) << "a group that ignores its parents blocks again";

    group->SetBlocksRaycasts(true);
    Click({50, 50});
    EXPECT_EQ(covered->Count("click"), 1);
    // Still 1 from the first click: Covered now stops the pointer before it gets to Below.
    EXPECT_EQ(below->Count("click"), 1);
}

TEST_F(PointerTest, DragBeginsOnlyPastTheThresholdAndCancelsTheClick)
{
    Canvas* canvas = MakeCanvas("Canvas");
    DragRecorder* list = Target<DragRecorder>("List", canvas->transform(), {0, 0, 200, 200});
    // Lies over the press point and handles presses but not drags, so the press goes to the item
    // and the drag to the list above it.
    Recorder* item = Target("Item", list->transform(), {0, 0, 100, 100});
    Step();
    // The distances below are chosen for a threshold of 10, so the test stops here if the default
    // differs.
    ASSERT_EQ(events->pixelDragThreshold(), 10);

    Press({50, 50});
    EXPECT_EQ(list->initialized, 1);
    MoveTo({55, 50});
    // From the press at (50, 50) this is 9 across and 2 up, about 9.2 pixels, still short of 10.
    MoveTo({59, 52});
    EXPECT_EQ(list->began, 0) << "under 10 pixels from the press";
    // Exactly 10 pixels from the press, so reaching the threshold is enough to begin. The move
    // since the last frame is (60, 50) minus (59, 52), which gives the delta (1, -2) checked
    // below.
    MoveTo({60, 50});
    EXPECT_EQ(list->began, 1);
    EXPECT_EQ(list->dragged, 1);
    EXPECT_EQ(list->lastDelta, Vector2(1, -2));
    // The mouse button is still down here; the item is told that its press ended when the drag
    // begins, which is why the later release gives it no click.
    EXPECT_EQ(item->Count("up"), 1) << "the drag takes the press over";
    Release();
    EXPECT_EQ(list->ended, 1);
    EXPECT_EQ(item->Count("click"), 0);

    events->SetPixelDragThreshold(20);
    Press({50, 50});
    // 15 pixels would have passed the old threshold but stays below 20, so began keeps its earlier
    // value of 1 and the release counts as a click.
    MoveTo({65, 50});
    Release();
    EXPECT_EQ(list->began, 1);
    EXPECT_EQ(item->Count("click"), 1) << "a small move is still a click";
}

TEST_F(PointerTest, TwoFingersDownAtOnceReachTwoHandlers)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Recorder* left = Target("Left", canvas->transform(), {0, 0, 100, 200});
    Recorder* right = Target("Right", canvas->transform(), {100, 0, 100, 200});
    Step();

    // Both touches are fed before one frame, so the event system must handle two presses in the
    // same step and keep them apart by finger id.
    Input::FeedTouchDown(1, {50, 50});
    Input::FeedTouchDown(2, {150, 50});
    Step();
    EXPECT_EQ(left->Count("down"), 1);
    EXPECT_EQ(right->Count("down"), 1);
    EXPECT_EQ(left->Count("enter"), 1) << "a touch enters when it goes down";
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_TRUE(events->IsPointerOverGameObject(2));

    Input::FeedTouchUp(2, {150, 50});
    Step();
    EXPECT_EQ(right->Count("click"), 1);
    EXPECT_EQ(right->lastPointerId, 2);
    // A lifted finger leaves no hovering pointer behind, so the target gets an exit along with the
    // click and the id is no longer over anything.
    EXPECT_EQ(right->Count("exit"), 1);
    EXPECT_EQ(left->Count("click"), 0) << "finger 1 is still down";
    EXPECT_FALSE(events->IsPointerOverGameObject(2));

    Input::FeedTouchUp(1, {50, 50});
    Step();
    EXPECT_EQ(left->Count("click"), 1);
    EXPECT_EQ(left->lastPointerId, 1);
}

TEST_F(PointerTest, NotInteractableButtonRunsNoListener)
{
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform(), true);
    Stretch(panel);
    auto* group = panel->AddComponent<CanvasGroup>();
    CountingButton* button = Target<CountingButton>("Button", panel->transform(), {50, 50, 100, 100});
    int clicks = 0;
    button->onClick() += [&clicks] { ++clicks; };

    button->SetInteractable(false);
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    Click({100, 100});
    EXPECT_EQ(button->received, 1) << "the click still reaches the button";
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    // The button's own flag is on again, so only the group above can be what holds the listener
    // back.
    group->SetInteractable(false);
    Click({100, 100});
    EXPECT_EQ(clicks, 0) << "a non-interactable group above disables it too";

    group->SetInteractable(true);
    Click({100, 100});
    EXPECT_EQ(clicks, 1);
    // All three clicks reached the button, though only the last one ran the listener.
    EXPECT_EQ(button->received, 3);
}

TEST_F(PointerTest, ButtonTintFollowsHoverAndPress)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = Target<Button>("Button", canvas->transform(), {50, 50, 100, 100});
    ColorBlock colors = button->colors();
    // With no fade the tint reaches its new colour at once; a longer fade would leave the
    // single-frame checks below reading a colour partway.
    colors.fadeDuration = 0.0f;
    button->SetColors(colors);
    Graphic* graphic = button->targetGraphic();
    ASSERT_EQ(graphic, button->GetComponent<Image>());
    Step();
    EXPECT_EQ(graphic->tintColor(), colors.normalColor);

    MoveTo({100, 100});
    EXPECT_EQ(graphic->tintColor(), colors.highlightedColor);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Press({100, 100});
    EXPECT_EQ(graphic->tintColor(), colors.pressedColor);
    Release();
    // The pointer has to leave as well: after the release it is still over the button, and the
    // normal colour is expected only once it is outside.
    MoveTo({10, 10});
    EXPECT_EQ(graphic->tintColor(), colors.normalColor);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(PointerTest, CameraCanvasMapsScreenPointsThroughItsCamera)
{
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition({3, 4, -10});
    auto* camera = eye->AddComponent<Camera>();
    // The size is half the visible height, so 4 world units fill 200 pixels.
    camera->SetOrthographicSize(2.0f); // 200 px high screen: 50 px per world unit
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Recorder* target = Target("Target", canvas->transform(), {150, 150, 50, 50});
    Step();

    // The point lies straight ahead of the camera at (3, 4, -10), so it maps to the screen centre,
    // with its distance of 10 as the depth.
    EXPECT_EQ(camera->WorldToScreenPoint({3, 4, 0}), Vector3(100, 100, 10));
    // The pixel (200, 0) is 100 right of and 100 below the centre, which is 2 units each way: (3 +
    // 2, 4 - 2). Depth 10 from z -10 gives z 0.
    EXPECT_TRUE(Vector3::Approximately(camera->ScreenToWorldPoint({200, 0, 10}), {5, 2, 0}));
    EXPECT_TRUE(Vector3::Approximately(camera->WorldToViewportPoint({5, 6, 0}), {1, 1, 10}));
    auto* rect = RectOf(canvas->gameObject());
    EXPECT_TRUE(Vector2::Approximately(rect->rect().size(), {200, 200})) << "canvas units stay pixels";
    // Centred on the camera and 100 units in front of it: -10 + 100 = 90.
    EXPECT_TRUE(Vector3::Approximately(rect->position(), {3, 4, 90}));

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(RectOf(target->gameObject()), {175, 160},
                                                                         camera, local));
    // Local points count from the pivot, which Place puts at the bottom-left corner: (175 - 150,
    // 160 - 150).
    EXPECT_TRUE(Vector2::Approximately(local, {25, 10}));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(target->gameObject()), {199, 199}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(RectOf(target->gameObject()), {140, 199}, camera));
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, target->transform()->position());
    EXPECT_TRUE(Vector2::Approximately(screen, {150, 150}));

    Click({175, 175});
    EXPECT_EQ(target->Count("click"), 1);
    // The event carries the camera the press was seen through, which a handler needs to turn the
    // screen point into local coordinates.
    EXPECT_EQ(events->GetPointerEventData(PointerEventData::kMouseLeftId)->pressEventCamera(), camera);
}

} // namespace
} // namespace Engine::UITest
