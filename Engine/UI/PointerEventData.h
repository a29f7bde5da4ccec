#pragma once
// Event payloads handed to UI event handlers.
// PointerEventData is the state of one pointer, kept by the event system from frame to frame: the mouse's left
// button is pointer kMouseLeftId (-1), a touch is its fingerId. Every object it names is held as a Ref, so a handler
// that destroys the pressed object leaves a null field rather than a dangling one. Setting pointerPress remembers
// the previous value as lastPress, which is how double clicks are counted.
// RaycastResult::depth is the draw order over all canvases: a higher depth is drawn later, so it is in front.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"

#include <vector>

namespace Engine
{

class Camera;
class GraphicRaycaster;

struct RaycastResult
{
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    Vector2 screenPosition;
    Vector3 worldPosition;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;

    bool isValid() const { return gameObject.alive(); }
    // The camera of the hit canvas; nullptr for screen-space overlay. Defined in GraphicRaycaster.cpp.
    Camera* eventCamera() const;
};

class BaseEventData
{
public:
    virtual ~BaseEventData() = default;
    bool used() const { return m_Used; }
    void Use() { m_Used = true; }
    void Reset() { m_Used = false; }

private:
    bool m_Used = false;
};

class PointerEventData : public BaseEventData
{
public:
    enum class InputButton
    {
        Left,
        Right,
        Middle,
    };

    static constexpr int kMouseLeftId = -1;

    explicit PointerEventData(int pointerId) : m_PointerId(pointerId) {}

    int pointerId() const { return m_PointerId; }
    void SetPointerId(int value) { m_PointerId = value; }
    Vector2 position() const { return m_Position; }
    void SetPosition(Vector2 value) { m_Position = value; }
    Vector2 delta() const { return m_Delta; }
    void SetDelta(Vector2 value) { m_Delta = value; }
    Vector2 pressPosition() const { return m_PressPosition; }
    void SetPressPosition(Vector2 value) { m_PressPosition = value; }
    Vector2 scrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(Vector2 value) { m_ScrollDelta = value; }
    InputButton button() const { return m_Button; }
    void SetButton(InputButton value) { m_Button = value; }

    int clickCount() const { return m_ClickCount; }
    void SetClickCount(int value) { m_ClickCount = value; }
    float clickTime() const { return m_ClickTime; }
    void SetClickTime(float value) { m_ClickTime = value; }
    bool eligibleForClick() const { return m_EligibleForClick; }
    void SetEligibleForClick(bool value) { m_EligibleForClick = value; }
    bool dragging() const { return m_Dragging; }
    void SetDragging(bool value) { m_Dragging = value; }
    bool useDragThreshold() const { return m_UseDragThreshold; }
    void SetUseDragThreshold(bool value) { m_UseDragThreshold = value; }

    GameObject* pointerEnter() const { return m_PointerEnter.Get(); }
    void SetPointerEnter(GameObject* value) { m_PointerEnter = value; }
    GameObject* pointerPress() const { return m_PointerPress.Get(); }
    void SetPointerPress(GameObject* value)
    {
        if (m_PointerPress == value)
            return;
        m_LastPress = m_PointerPress;
        m_PointerPress = value;
    }
    GameObject* lastPress() const { return m_LastPress.Get(); }
    GameObject* rawPointerPress() const { return m_RawPointerPress.Get(); }
    void SetRawPointerPress(GameObject* value) { m_RawPointerPress = value; }
    GameObject* pointerDrag() const { return m_PointerDrag.Get(); }
    void SetPointerDrag(GameObject* value) { m_PointerDrag = value; }

    const RaycastResult& pointerCurrentRaycast() const { return m_CurrentRaycast; }
    void SetPointerCurrentRaycast(RaycastResult value) { m_CurrentRaycast = std::move(value); }
    const RaycastResult& pointerPressRaycast() const { return m_PressRaycast; }
    void SetPointerPressRaycast(RaycastResult value) { m_PressRaycast = std::move(value); }
    // Objects that received pointer-enter and no exit yet, innermost first.
    std::vector<Ref<GameObject>>& hovered() { return m_Hovered; }
    const std::vector<Ref<GameObject>>& hovered() const { return m_Hovered; }

    Camera* enterEventCamera() const { return m_CurrentRaycast.eventCamera(); }
    Camera* pressEventCamera() const { return m_PressRaycast.eventCamera(); }

    bool IsPointerMoving() const { return m_Delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return m_ScrollDelta.sqrMagnitude() > 0.0f; }

private:
    int m_PointerId;
    Vector2 m_Position;
    Vector2 m_Delta;
    Vector2 m_PressPosition;
    Vector2 m_ScrollDelta;
    InputButton m_Button = InputButton::Left;
    int m_ClickCount = 0;
    float m_ClickTime = 0.0f;
    bool m_EligibleForClick = false;
    bool m_Dragging = false;
    bool m_UseDragThreshold = true;
    Ref<GameObject> m_PointerEnter;
    Ref<GameObject> m_PointerPress;
    Ref<GameObject> m_LastPress;
    Ref<GameObject> m_RawPointerPress;
    Ref<GameObject> m_PointerDrag;
    RaycastResult m_CurrentRaycast;
    RaycastResult m_PressRaycast;
    std::vector<Ref<GameObject>> m_Hovered;
};

} // namespace Engine
