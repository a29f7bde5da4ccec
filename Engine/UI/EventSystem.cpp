/*
 * Turns touch or mouse input into UI events. ProcessCurrent runs the first live event system in
 * the registry, which handles the touches or, if there are none, the mouse. For each pointer it
 * updates a PointerEventData kept between calls, raycasts at the new position through
 * CanvasTraversal, then runs press, move and drag in that order. That data holds the pressed,
 * dragged and hovered objects, so later calls can finish what earlier ones began. Selection
 * belongs to the event system, not to a pointer.
 */
#include "Engine/UI/EventSystem.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/UISystem.h"

#include <algorithm>

namespace Engine
{

namespace
{

// A press on the same target sooner than this after the previous one raises the click count;
// measured in unscaled time.
constexpr float kDoubleClickTime = 0.3f;

// Enabled event systems, with the current one first. Entries may refer to objects that are gone,
// so readers check each Ref. The vector is never deleted, only emptied on a world reset.
std::vector<Ref<EventSystem>>& Registry()
{
    static auto* registry = []
    {
        World::RegisterReset("Engine.UI.EventSystem", [] { Registry().clear(); });
        return new std::vector<Ref<EventSystem>>();
    }();
    return *registry;
}

// Collects the graphics under one screen point. One visitor serves all roots of a raycast, so its
// depth counter runs on from canvas to canvas and a higher depth means drawn later.
class RaycastVisitor final : public CanvasTraversal::Visitor
{
public:
    RaycastVisitor(Vector2 point, std::vector<RaycastResult>& results) : m_Point(point), m_Results(results) {}

    // Keeps only the address, so the root must outlive its walk, and this must be called before
    // the walk starts.
    void SetRoot(const UIDrawRoot& root) { m_Root = &root; }

    void VisitGraphic(Graphic& graphic, const UINodeState& state) override
    {
        // Counted before any rejection, so depth is the place in the full draw order, not among
        // the hits.
        int depth = m_Depth++;
        if (!graphic.raycastTarget() || !state.raycaster || !state.blocksRaycasts)
            return;
        if (state.clip && !state.clip->Contains(m_Point))
            return;
        // Testing in the graphic's own plane makes rotated and scaled rects exact, where screen
        // bounds would be too large. A graphic seen edge-on has no inverse and cannot be hit.
        std::optional<Vector2> local = state.toScreen.InverseApply(m_Point);
        if (!local || !state.rect.Contains(*local))
            return;
        RaycastResult hit;
        hit.gameObject = graphic.gameObject();
        hit.module = state.raycaster;
        hit.screenPosition = m_Point;
        hit.worldPosition = graphic.transform()->TransformPoint(Vector3(local->x, local->y, 0.0f));
        hit.depth = depth;
        hit.sortingLayer = m_Root->sortingLayer;
        hit.sortingOrder = m_Root->sortingOrder;
        m_Results.push_back(std::move(hit));
    }

private:
    Vector2 m_Point;
    std::vector<RaycastResult>& m_Results;
    const UIDrawRoot* m_Root = nullptr;
    int m_Depth = 0;
};

// Finds the nearest shared ancestor, which may be `a` or `b` itself: the outer loop climbs from
// `a`, so the first match is the deepest. Objects in separate trees give null.
GameObject* FindCommonRoot(GameObject* a, GameObject* b)
{
    if (!a || !b)
        return nullptr;
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb)
                return ta->gameObject();
    return nullptr;
}

// `from` and its parents up to (not including) `stop`.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, const GameObject* stop)
{
    // The chain is complete before the caller sends any event, so a handler that reparents objects
    // does not change who is notified.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    {
        if (t->gameObject() == stop)
            break;
        chain.emplace_back(t->gameObject());
    }
    return chain;
}

} // namespace

EventSystem* EventSystem::current()
{
    for (const Ref<EventSystem>& ref : Registry())
        if (EventSystem* es = ref.Get())
            return es;
    return nullptr;
}

void EventSystem::SetCurrent(EventSystem* value)
{
    auto& registry = Registry();
    auto found = std::find(registry.begin(), registry.end(), Ref<EventSystem>(value));
    if (found == registry.end())
        return;
    // Moves the chosen system to the front and keeps the order of the rest: choosing C in A, B, C
    // gives C, A, B. A system that is not registered was turned away above.
    std::rotate(registry.begin(), found, found + 1);
}

void EventSystem::SetSelectedGameObject(GameObject* selected)
{
    BaseEventData data;
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData)
{
    // A select or deselect handler that changes the selection again would re-enter here halfway
    // through the switch, so the nested call is logged and dropped.
    if (m_Selecting)
    {
        Debug::LogError("EventSystem: attempting to select " + (selected ? selected->name() : std::string("nothing")) +
                        " while already selecting an object");
        return;
    }
    if (m_Selected == selected)
        return;
    m_Selecting = true;
    // The old object is told while m_Selected still refers to it; the new one is told after
    // m_Selected has changed.
    ExecuteEvents::Execute(m_Selected.Get(), eventData, ExecuteEvents::deselectHandler);
    m_Selected = selected;
    ExecuteEvents::Execute(selected, eventData, ExecuteEvents::selectHandler);
    m_Selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = GetPointerEventData(pointerId);
    return data && data->pointerEnter();
}

const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const
{
    auto found = m_Pointers.find(pointerId);
    return found == m_Pointers.end() ? nullptr : found->second.get();
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const
{
    results.clear();
    RaycastVisitor visitor(eventData.position(), results);
    for (const UIDrawRoot& root : CanvasTraversal::CollectRoots())
    {
        visitor.SetRoot(root);
        CanvasTraversal::Walk(root, visitor);
    }
    // Puts the topmost graphic first, since the walk adds hits from back to front.
    std::stable_sort(results.begin(), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

RaycastResult EventSystem::FirstRaycast(const PointerEventData& eventData) const
{
    std::vector<RaycastResult> results;
    RaycastAll(eventData, results);
    // With no hit, the default result stands for a pointer over nothing.
    return results.empty() ? RaycastResult{} : results.front();
}

void EventSystem::ProcessCurrent()
{
    if (EventSystem* es = current())
        InvokeGuarded([es] { es->Process(); });
}

void EventSystem::Process()
{
    // Any touch suppresses the mouse for this call, so one finger is not handled as both.
    if (!ProcessTouches() && Input::mousePresent())
        ProcessMouse();
}

PointerEventData& EventSystem::GetPointerData(int pointerId, bool& created)
{
    // Indexing inserts an empty slot for an unknown id, which is how a new pointer is recognised.
    // The data sits behind a unique_ptr, so its address does not change when other pointers are
    // added.
    auto& slot = m_Pointers[pointerId];
    created = slot == nullptr;
    if (created)
        slot = std::make_unique<PointerEventData>(pointerId);
    return *slot;
}

bool EventSystem::ProcessTouches()
{
    std::vector<Touch> touches = Input::touches();
    if (touches.empty())
        return false;
    for (const Touch& touch : touches)
    {
        bool created = false;
        PointerEventData& data = GetPointerData(touch.fingerId, created);
        data.Reset();
        // A touch not seen before counts as pressed even if its Began phase was missed.
        bool pressed = created || touch.phase == TouchPhase::Began;
        bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (created)
            data.SetPosition(touch.position);
        // Must come before SetPosition, which overwrites the previous position: moving from x =
        // 100 to 108 gives a delta of 8.
        data.SetDelta(pressed ? Vector2::zero() : touch.position - data.position());
        data.SetPosition(touch.position);
        data.SetButton(PointerEventData::InputButton::Left);
        // A cancelled touch is treated as over nothing, so its press ends without a click.
        data.SetPointerCurrentRaycast(touch.phase == TouchPhase::Canceled ? RaycastResult{} : FirstRaycast(data));
        ProcessPress(data, pressed, released, true);
        // Dropping the data lets a reused finger id start afresh. Move and drag are skipped
        // because `data` is gone by then, and ProcessPress has already ended the drag and the
        // hover.
        if (released)
            m_Pointers.erase(touch.fingerId);
        else
        {
            ProcessMove(data);
            ProcessDrag(data);
        }
    }
    return true;
}

void EventSystem::ProcessMouse()
{
    bool created = false;
    PointerEventData& data = GetPointerData(PointerEventData::kMouseLeftId, created);
    data.Reset();
    Vector2 position = Input::mousePosition();
    // On the first call the position is set beforehand, so the delta is zero and not a jump from
    // the default position.
    if (created)
        data.SetPosition(position);
    data.SetDelta(position - data.position());
    data.SetPosition(position);
    data.SetScrollDelta(Input::mouseScrollDelta());
    data.SetButton(PointerEventData::InputButton::Left);
    data.SetPointerCurrentRaycast(FirstRaycast(data));
    ProcessPress(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    ProcessMove(data);
    ProcessDrag(data);
    if (data.IsScrolling())
    {
        GameObject* handler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(data.pointerCurrentRaycast().gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(handler, data, ExecuteEvents::scrollHandler);
    }
}

// Handles a press and a release, which may both fall in one call; the press then runs first so
// that the release finds its targets.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch)
{
    GameObject* currentOverGo = data.pointerCurrentRaycast().gameObject.Get();
    if (pressed)
    {
        data.SetEligibleForClick(true);
        data.SetDelta(Vector2::zero());
        data.SetDragging(false);
        data.SetUseDragThreshold(true);
        data.SetPressPosition(data.position());
        data.SetPointerPressRaycast(data.pointerCurrentRaycast());
        // Runs before the pointer-down event, so a selection made by a down handler is kept.
        DeselectIfSelectionChanged(currentOverGo, data);
        // A finger has no hover before it lands, so enter is sent here, ahead of the down event.
        if (touch && data.pointerEnter() != currentOverGo)
            HandlePointerExitAndEnter(data, currentOverGo);
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::pointerDownHandler);
        // If nothing handles the down event, the click handler becomes the pressed object, so a
        // control with only a click handler still works.
        if (!newPressed)
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        float time = Time::unscaledTime();
        // clickTime still holds the previous press here. Presses on one target at 1.0, 1.2 and 1.6
        // count 1, 2 and 1, as the last gap of 0.4 is too long.
        if (newPressed == data.lastPress())
            data.SetClickCount(time - data.clickTime() < kDoubleClickTime ? data.clickCount() + 1 : 1);
        else
            data.SetClickCount(1);
        data.SetPointerPress(newPressed);
        data.SetRawPointerPress(currentOverGo);
        data.SetClickTime(time);
        // The drag target is fixed at the press and stays the same wherever the pointer moves
        // afterwards.
        data.SetPointerDrag(ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo));
        if (GameObject* drag = data.pointerDrag())
            ExecuteEvents::Execute(drag, data, ExecuteEvents::initializePotentialDrag);
    }
    if (released)
    {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs press and release to resolve to the same object; sliding off before
        // release gives only the up event.
        if (data.pointerPress() && data.pointerPress() == clickHandler && data.eligibleForClick())
            ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerClickHandler);
        data.SetEligibleForClick(false);
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
        // End drag is sent only if a drag began, so a press that stayed under the threshold gets
        // none.
        if (data.pointerDrag() && data.dragging())
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::endDragHandler);
        data.SetDragging(false);
        data.SetPointerDrag(nullptr);
        // A lifted finger hovers over nothing. The mouse stays, so if its target changed,
        // everything hovered is exited and the new chain entered from scratch.
        if (touch)
            HandlePointerExitAndEnter(data, nullptr);
        else if (currentOverGo != data.pointerEnter())
        {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data)
{
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast().gameObject.Get());
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    if (!data.IsPointerMoving() || !data.pointerDrag())
        return;
    if (!data.dragging())
    {
        float threshold = static_cast<float>(m_DragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, an offset of (6, 8) gives
        // 100 >= 100 and starts the drag.
        bool past = (data.pressPosition() - data.position()).sqrMagnitude() >= threshold * threshold;
        if (!data.useDragThreshold() || past)
        {
            ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::beginDragHandler);
            data.SetDragging(true);
        }
    }
    if (!data.dragging())
        return;
    // When the drag belongs to another object, such as a list around a button, the pressed one is
    // released and loses its click. If both are the same object, it keeps the press and can still
    // be clicked.
    if (data.pointerPress() != data.pointerDrag())
    {
        ExecuteEvents::Execute(data.pointerPress(), data, ExecuteEvents::pointerUpHandler);
        data.SetEligibleForClick(false);
        data.SetPointerPress(nullptr);
        data.SetRawPointerPress(nullptr);
    }
    ExecuteEvents::Execute(data.pointerDrag(), data, ExecuteEvents::dragHandler);
}

// Moves the hover to a new target, or ends it when the target is null. The hovered list holds the
// objects that were sent enter but not yet exit. Ancestors shared by the old and new target get
// neither event: going from A/B/C to A/B/D exits C and enters D.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget)
{
    if (!newEnterTarget || !data.pointerEnter())
    {
        // The list is taken out before any handler runs, so changes to the hovered list cannot
        // disturb this loop.
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered());
        data.hovered().clear();
        for (const Ref<GameObject>& ref : hovered)
            ExecuteEvents::Execute(ref.Get(), data, ExecuteEvents::pointerExitHandler);
        if (!newEnterTarget)
        {
            data.SetPointerEnter(nullptr);
            return;
        }
    }
    if (data.pointerEnter() == newEnterTarget)
        return;
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter(), newEnterTarget);
    for (const Ref<GameObject>& ref : ChainUpTo(data.pointerEnter(), commonRoot))
    {
        ExecuteEvents::Execute(ref.Get(), data, ExecuteEvents::pointerExitHandler);
        std::erase(data.hovered(), ref);
    }
    // Set between the two loops, so exit handlers see the old target in the event data and enter
    // handlers the new one.
    data.SetPointerEnter(newEnterTarget);
    for (const Ref<GameObject>& ref : ChainUpTo(newEnterTarget, commonRoot))
    {
        ExecuteEvents::Execute(ref.Get(), data, ExecuteEvents::pointerEnterHandler);
        data.hovered().push_back(ref);
    }
}

// Clears the selection unless the press landed on the selected object or on something whose select
// handler it is. It does not select the new object; that is left to the handlers.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& eventData)
{
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != currentSelectedGameObject())
        SetSelectedGameObject(nullptr, eventData);
}

void EventSystem::OnEnable()
{
    UISystem::EnsureInstalled();
    // Appending leaves an event system that was enabled earlier as the current one.
    Registry().emplace_back(this);
}

void EventSystem::OnDisable()
{
    // Also removes entries whose object is gone. If this system was first, the next one becomes
    // current.
    std::erase_if(Registry(), [this](const Ref<EventSystem>& ref) { return ref == this || !ref; });
}

} // namespace Engine
