/*
 * Moves the content in response to drags, the wheel, code and time, and corrects it against the
 * view's edges as the movement type asks. The input handlers place the content at once, while
 * LateUpdate springs it back, applies inertia, samples the drag velocity and notifies listeners.
 * CalculateOffset works on cached bounds, so the handlers and LateUpdate refresh them with
 * UpdateBounds first. The normalized getters measure afresh instead.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/UICast.h"

#include <cmath>

namespace Engine
{

RectTransform* ScrollRect::viewRect() const
{
    if (RectTransform* view = m_Viewport.Get())
        return view;
    return AsRectTransform(transform());
}

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const
{
    RectTransform* content = m_Content.Get();
    RectTransform* view = viewRect();
    if (!content || !view)
        return {};
    // Inverted infinities let the first corner set both limits. Taking all corners gives an
    // axis-aligned box even when the content is rotated relative to the view.
    Vector2 lo{Mathf::Infinity, Mathf::Infinity};
    Vector2 hi{-Mathf::Infinity, -Mathf::Infinity};
    for (const Vector3& corner : content->GetWorldCorners())
    {
        Vector2 local = view->InverseTransformPoint(corner);
        lo = Vector2::Min(lo, local);
        hi = Vector2::Max(hi, local);
    }
    Vector2 size = hi - lo;
    Vector2 center = (lo + hi) * 0.5f;
    Vector2 viewSize = view->rect().size();
    Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f)
        {
            // Grows the box to view size while keeping the pivot side in place. Content spanning
            // -60..0 with pivot 1 in a view of 100 has excess 40, so its centre moves from -30 to
            // -50 and the box becomes -100..0.
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = viewRect();
    Rect r = view ? view->rect() : Rect();
    m_ViewBounds = {r.min(), r.max()};
    m_ContentBounds = ContentBoundsInView();
}

// Returns the correction that closes a gap between content and view edge after a move by delta;
// zero means no gap. With the view at 0..100 and content that would land at 10..210, minOffset is
// -10, which brings the left edge back to 0. Gaps within 0.001 count as rounding noise, and a
// disabled axis is not corrected.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min = m_ContentBounds.min + delta;
    Vector2 max = m_ContentBounds.max + delta;
    if (m_Horizontal)
    {
        float maxOffset = m_ViewBounds.max.x - max.x;
        float minOffset = m_ViewBounds.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_Vertical)
    {
        float maxOffset = m_ViewBounds.max.y - max.y;
        float minOffset = m_ViewBounds.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_Content.Get();
    if (!content)
        return;
    Vector2 current = content->anchoredPosition();
    // A disabled axis keeps its present value, so callers may pass a position changed on both
    // axes.
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // The cached bounds must follow the move, because LateUpdate compares them with the
        // previous ones after calling this.
        UpdateBounds();
    }
}

// Turns the distance pulled past an edge into the distance shown, with the same sign. The result
// approaches viewSize but does not reach it: a pull of 100 in a view of 100 shows about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// Advances a critically damped spring by one step; velocity carries over between calls and is
// updated in place. The polynomial in exp approximates e^-x, which keeps long steps stable.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The lower limit keeps omega finite when elasticity is zero.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that passes the target lands on it and ends with zero velocity, so the spring does
    // not oscillate.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vector2 ScrollRect::normalizedPosition() const
{
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition() const
{
    RectTransform* view = viewRect();
    if (!view)
        return 0.0f;
    Rect r = view->rect();
    Bounds content = ContentBoundsInView();
    float contentSize = content.size().x;
    // With nothing hidden the division below would be by zero or nearly so, so the answer is just
    // one end or the other.
    if (contentSize <= r.width || Mathf::Approximately(contentSize, r.width))
        return r.xMin() > content.min.x ? 1.0f : 0.0f;
    // The share of the hidden length lying left of the view: content at -50..250 in a view at
    // 0..100 gives 50 / 200 = 0.25.
    return (r.xMin() - content.min.x) / (contentSize - r.width);
}

float ScrollRect::verticalNormalizedPosition() const
{
    RectTransform* view = viewRect();
    if (!view)
        return 0.0f;
    Rect r = view->rect();
    Bounds content = ContentBoundsInView();
    float contentSize = content.size().y;
    if (contentSize <= r.height || Mathf::Approximately(contentSize, r.height))
        return r.yMin() > content.min.y ? 1.0f : 0.0f;
    return (r.yMin() - content.min.y) / (contentSize - r.height);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = m_Content.Get();
    if (!content)
        return;
    UpdateBounds();
    float hiddenLength = m_ContentBounds.size()[axis] - m_ViewBounds.size()[axis];
    // Inverse of the getters: value 0.25 with 200 hidden and the view starting at 0 puts the
    // content's minimum at -50. The value is not clamped, so one outside 0..1 places the content
    // past an edge.
    float contentMinPosition = m_ViewBounds.min[axis] - value * hiddenLength;
    Vector3 local = content->localPosition();
    float newLocalPosition = local[axis] + contentMinPosition - m_ContentBounds.min[axis];
    if (std::fabs(local[axis] - newLocalPosition) > 0.01f)
    {
        local[axis] = newLocalPosition;
        content->SetLocalPosition(local);
        // Otherwise leftover inertia would carry the content away from the requested position.
        m_Velocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.button() == PointerEventData::InputButton::Left)
        m_Velocity = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    RectTransform* content = m_Content.Get();
    if (eventData.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position(),
                                                             eventData.pressEventCamera(), m_PointerStartLocalCursor);
    // OnDrag measures from this pair of start values, so both must be taken at the same moment.
    m_ContentStartPosition = content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* content = m_Content.Get();
    if (!m_Dragging || eventData.button() != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position(),
                                                                  eventData.pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    // Working from the drag's start rather than adding steps keeps the content under the cursor
    // and lets it return exactly after being pulled past an edge.
    Vector2 position = m_ContentStartPosition + (localCursor - m_PointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content right at the edge; Elastic then gives back part of the pull. Pulled
    // 100 too far in a view of 100, offset is -100 and RubberDelta about -35.5, so the content
    // ends about 35.5 past the edge.
    position += offset;
    if (m_MovementType == MovementType::Elastic)
    {
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button() == PointerEventData::InputButton::Left)
        m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    RectTransform* content = m_Content.Get();
    if (!isActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta();
    // Anchored y grows upward, so a positive wheel delta has to lower the content.
    delta.y *= -1.0f;
    if (m_Vertical && !m_Horizontal)
    {
        // A view that scrolls on one axis follows whichever wheel axis moved more, so a sideways
        // wheel also works on a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    if (eventData.IsScrolling())
        m_Scrolling = true;
    Vector2 position = content->anchoredPosition() + delta * m_ScrollSensitivity;
    // Elastic may overshoot here; LateUpdate springs it back.
    if (m_MovementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnDisable()
{
    // A drag cut short by disabling does not resume on enabling; OnDrag ignores events until a new
    // OnBeginDrag.
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = Vector2::zero();
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_Content.Get();
    if (!content)
        return;
    UpdateBounds();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // While dragging, OnDrag alone places the content; a spring or inertia here would fight the
    // pointer.
    if (!m_Dragging && (offset != Vector2::zero() || m_Velocity != Vector2::zero()) && deltaTime > 0.0f)
    {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0.0f)
            {
                float speed = m_Velocity[axis];
                // Recent wheel input makes the spring three times slower, so it resists further
                // scrolling less.
                float smoothTime = m_Scrolling ? m_Elasticity * 3.0f : m_Elasticity;
                position[axis] =
                    SmoothDamp(content->anchoredPosition()[axis], content->anchoredPosition()[axis] + offset[axis],
                               speed, smoothTime, deltaTime);
                // Speeds under one unit per second are cut to zero, since the decay alone would
                // never quite get there.
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                m_Velocity[axis] = speed;
            }
            else if (m_Inertia)
            {
                // Raising the rate to deltaTime makes the decay independent of frame rate: 0.135
                // leaves 13.5% of the speed after one second, however many frames that took.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, deltaTime);
                if (std::fabs(m_Velocity[axis]) < 1.0f)
                    m_Velocity[axis] = 0.0f;
                position[axis] += m_Velocity[axis] * deltaTime;
            }
            else
                m_Velocity[axis] = 0.0f;
        }
        if (m_MovementType == MovementType::Clamped)
        {
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && deltaTime > 0.0f)
    {
        // Must run before m_PrevPosition is updated below, or the measured movement would be zero.
        // Blending in a part per frame, 20% at 0.02 seconds, smooths out jerky pointer input
        // before release.
        Vector2 newVelocity = (content->anchoredPosition() - m_PrevPosition) / deltaTime;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, deltaTime * 10.0f);
    }
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        content->anchoredPosition() != m_PrevPosition)
    {
        m_OnValueChanged.Invoke(normalizedPosition());
        // Stored after the listeners have run, so a position that a listener sets through this
        // class is not reported again next frame.
        m_PrevPosition = content->anchoredPosition();
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
    }
    m_Scrolling = false;
}

} // namespace Engine
