#pragma once
// A value between minValue and maxValue (rounded when wholeNumbers), shown by the fill rect (its anchors span from
// the start edge to the value, or a Filled image's fillAmount) and the handle rect (its anchors at the value), in
// the direction given. Pressing (not on the handle) jumps to the pointer; dragging follows it, keeping the offset
// at which the handle was grabbed. Drags start at once (no threshold). onValueChanged runs on every change except
// SetValueWithoutNotify.
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Selectable.h"

namespace Engine
{

class Camera;
class Image;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

private:
    ENGINE_COMPONENT_DERIVED(Slider, Selectable, m_FillRect, m_HandleRect, m_Direction, m_MinValue, m_MaxValue,
                             m_WholeNumbers, m_Value)

public:
    RectTransform* fillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* handleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* value);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction value);
    float minValue() const { return m_MinValue; }
    void SetMinValue(float value);
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool value);
    float value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Event<float>& onValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    int axis() const;
    bool reverseValue() const;
    float ClampValue(float input) const;
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);

    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    Vector2 m_Offset;
    Event<float> m_OnValueChanged;
};

ENGINE_ENUM(Slider::Direction, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

} // namespace Engine
