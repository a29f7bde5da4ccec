/*
 * Turns a stored number into anchor positions for a fill and a handle, and turns pointer positions
 * back into that number. SetValue, the setters for range and rounding, and drags all go through
 * Set, which clamps, stores, redraws and then notifies. A press records in m_Offset where the
 * handle was grabbed, and each later drag event subtracts it. UpdateVisuals and UpdateDrag both
 * rely on axis and reverseValue, so drawing and input must treat direction alike.
 */
#include "Engine/UI/Slider.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UICast.h"

namespace Engine
{

namespace
{

// Gives nullptr for a null rect and also for a parent that is not a RectTransform, so callers need
// only one test.
RectTransform* ParentRect(const RectTransform* rect)
{
    return rect ? AsRectTransform(rect->parent()) : nullptr;
}

} // namespace

void Slider::SetFillRect(RectTransform* value)
{
    m_FillRect = value;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* value)
{
    m_HandleRect = value;
    UpdateVisuals();
}

void Slider::SetDirection(Direction value)
{
    m_Direction = value;
    UpdateVisuals();
}

void Slider::SetMinValue(float value)
{
    m_MinValue = value;
    // Brings the current value into the new range, and listeners hear of it only if it moved.
    Set(m_Value, true);
    // Needed even when Set returns early: value 5 stays 5 when the range 0 to 10 becomes 0 to 20,
    // but its normalized position drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    m_MaxValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    m_WholeNumbers = value;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::value() const
{
    return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value;
}

float Slider::normalizedValue() const
{
    // An empty range has no meaningful position, so it reads as the start.
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

// The result is still clamped and rounded by Set: 0.26 on a range of 0 to 10 gives 2.6, stored as
// 3 with whole numbers, so normalizedValue then returns 0.3.
void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

// Index into a Vector2: 0 is x, 1 is y.
int Slider::axis() const
{
    return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverseValue() const
{
    return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
}

float Slider::ClampValue(float input) const
{
    // Ordering the bounds lets a range with min above max still clamp.
    float lo = Mathf::Min(m_MinValue, m_MaxValue);
    float hi = Mathf::Max(m_MinValue, m_MaxValue);
    float clamped = Mathf::Clamp(input, lo, hi);
    return m_WholeNumbers ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float input, bool sendCallback)
{
    float newValue = ClampValue(input);
    // Exact comparison: an unchanged value neither redraws nor notifies, which also ends a
    // listener's repeated call with the same value.
    if (m_Value == newValue)
        return;
    // Stored and drawn before the event, so a listener that reads the slider sees the new state.
    m_Value = newValue;
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged.Invoke(newValue);
}

void Slider::UpdateVisuals()
{
    int a = axis();
    float normalized = normalizedValue();
    // Anchors are fractions of the parent's rect, so a rect without such a parent is left alone.
    if (RectTransform* fill = m_FillRect.Get(); fill && ParentRect(fill))
    {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A Filled image keeps its full-size anchors and shows the value by fill amount. Otherwise
        // the anchors do: at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (image && image->type() == Image::Type::Filled)
            image->SetFillAmount(normalized);
        else if (reverseValue())
            anchorMin[a] = 1.0f - normalized;
        else
            anchorMax[a] = normalized;
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = m_HandleRect.Get(); handle && ParentRect(handle))
    {
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        // Both anchors meet at the value along the slider's axis, while on the other axis they
        // still span the whole parent.
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1.0f - normalized : normalized;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const
{
    return IsActive() && IsInteractable() && eventData.button() == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera)
{
    RectTransform* clickRect = ParentRect(m_HandleRect.Get());
    if (!clickRect)
        clickRect = ParentRect(m_FillRect.Get());
    int a = axis();
    // The size check also keeps the division below from dividing by zero.
    if (!clickRect || clickRect->rect().size()[a] <= 0.0f)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position(), camera, local))
        return;
    // Measures from the rect's own corner instead of its pivot. On a track 200 wide, a point 60
    // along with a grab offset of 10 gives 50 / 200 = 0.25, or 0.75 when reversed.
    local -= clickRect->rect().position();
    float v = Mathf::Clamp01((local - m_Offset)[a] / clickRect->rect().size()[a]);
    SetNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so an earlier grab cannot shift this one.
    m_Offset = Vector2::zero();
    RectTransform* handle = m_HandleRect.Get();
    Vector2 pressed = eventData.pointerPressRaycast().screenPosition;
    if (handle && ParentRect(handle) &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, pressed, eventData.enterEventCamera()))
    {
        // Grabbing the handle leaves the value as it is and only records the grab point in the
        // handle's local space.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, pressed, eventData.pressEventCamera(),
                                                                     local))
            m_Offset = local;
    }
    else
        UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (MayDrag(eventData))
        UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    eventData.SetUseDragThreshold(false);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling corrects the value without notifying
    // listeners, and the redraw happens even if the value was already valid.
    m_Value = ClampValue(m_Value);
    UpdateVisuals();
}

} // namespace Engine
