#pragma once
// Turns pointer input into UI events. Only the current event system (the first enabled one) processes input, once
// per frame in the EarlyUpdate phase, before any behaviour's Update, with the input state of that frame.
// - Pointers: touches when there are any this frame, each its own pointer (id = fingerId), else the mouse's left
//   button (id PointerEventData::kMouseLeftId, -1) when a mouse is present. Each pointer is hit-tested against all
//   canvases (RaycastAll): the front-most graphic under it, by draw order, is its current target.
// - Press: pointer-down bubbles up from the target to the first object with a handler; that object (or else the
//   first click handler above the target) becomes the press, which gets pointer-up on release and pointer-click
//   when the release is over the same click handler and no drag took it over. The first drag handler above the
//   target gets initialise-potential-drag at once and begin-drag only once the pointer has moved
//   pixelDragThreshold pixels from where it went down (unless a handler turned the threshold off); from then on
//   the press gets pointer-up and no click. Clicks of the same object within 0.3 s of unscaled time count up
//   clickCount.
// - Enter/exit go to every object from the target up to the first ancestor it shares with the previous target.
//   A touch enters on press and exits everything on release; the mouse hovers all the time.
// - The mouse wheel sends scroll events to the first scroll handler above the target.
// - Selection: pressing anywhere deselects the selected object unless the press lands on it (select handlers
//   are objects such as input fields that take keyboard focus).
// Handlers are called through ExecuteEvents, each guarded. Disabling the event system stops UI input.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/PointerEventData.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine
{

class EventSystem final : public MonoBehaviour
{
    ENGINE_COMPONENT(EventSystem, m_DragThreshold)

public:
    static EventSystem* current();
    // Makes `value` the current one (it must be enabled to process input).
    static void SetCurrent(EventSystem* value);

    int pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int value) { m_DragThreshold = value; }

    GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);

    // Whether the pointer (mouse by default, or a touch's fingerId) is over a UI object that takes hits.
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMouseLeftId) const;
    // nullptr when the pointer is not tracked (a touch that is not down).
    const PointerEventData* GetPointerEventData(int pointerId) const;
    // Every graphic hit at eventData.position(), front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    void Process();
    // Process() on the current event system, guarded; the EarlyUpdate phase calls it.
    static void ProcessCurrent();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PointerEventData& GetPointerData(int pointerId, bool& created);
    RaycastResult FirstRaycast(const PointerEventData& eventData) const;
    bool ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& eventData);

    int m_DragThreshold = 10;
    Ref<GameObject> m_Selected;
    bool m_Selecting = false;
    std::map<int, std::unique_ptr<PointerEventData>> m_Pointers;
};

} // namespace Engine
