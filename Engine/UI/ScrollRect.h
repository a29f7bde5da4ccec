#pragma once
// A scroll view: drags move `content` inside `viewport` (this object's rect when none), horizontally and/or
// vertically, the usual way:
// - Bounds are measured in the viewport's space; content smaller than the view counts as view-sized (placed by
//   its pivot), so it cannot scroll.
// - movementType Elastic lets a drag pull the content past its bounds with a rubber-band resistance and springs it
//   back (smooth damping over `elasticity` seconds); Clamped stops it at the bounds; Unrestricted lets it go.
// - With inertia the content keeps the drag's velocity after release, decaying by decelerationRate per second.
// - Time is unscaled; the movement runs in LateUpdate. onValueChanged reports normalizedPosition whenever the
//   view, the content bounds or the content's position changed since the last LateUpdate.
// - normalizedPosition is 0 at the left/bottom and 1 at the right/top; it leaves 0..1 while pulled elastically.
// - The mouse wheel scrolls by scrollDelta * scrollSensitivity (up moves the content down).
// A drag of a child control (a button in the list) becomes a drag of the scroll view once it passes the threshold,
// and the control then gets no click.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine
{

class ScrollRect : public MonoBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

private:
    ENGINE_COMPONENT(ScrollRect, m_Content, m_Horizontal, m_Vertical, m_MovementType, m_Elasticity, m_Inertia,
                     m_DecelerationRate, m_ScrollSensitivity, m_Viewport)

public:
    RectTransform* content() const { return m_Content.Get(); }
    void SetContent(RectTransform* value) { m_Content = value; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType value) { m_MovementType = value; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }
    RectTransform* viewport() const { return m_Viewport.Get(); }
    void SetViewport(RectTransform* value) { m_Viewport = value; }
    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 value) { m_Velocity = value; }
    Event<Vector2>& onValueChanged() { return m_OnValueChanged; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { m_Velocity = Vector2::zero(); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

    struct Bounds
    {
        Vector2 min;
        Vector2 max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);

private:
    Bounds ContentBoundsInView() const;
    static float RubberDelta(float overStretching, float viewSize);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

    Ref<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Ref<RectTransform> m_Viewport;
    Event<Vector2> m_OnValueChanged;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Bounds m_ViewBounds;
    Bounds m_ContentBounds;
    Bounds m_PrevViewBounds;
    Bounds m_PrevContentBounds;
    Vector2 m_PrevPosition;
};

ENGINE_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

} // namespace Engine
