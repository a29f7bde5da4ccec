#pragma once
// Base of the controls. Tracks whether a pointer is over it and whether one is pressing it, and shows its state
// (normal, highlighted, pressed, disabled) on the target graphic through the colour-tint transition: a cross-fade
// of the graphic's tint over colors().fadeDuration of unscaled time, to the state's colour times colorMultiplier.
// The state is re-evaluated every UI phase, so a change of interactable here or in a CanvasGroup above shows in
// that frame. The target graphic defaults to the graphic on the same object (taken at Awake).
// IsInteractable() is interactable() and every CanvasGroup above allowing interaction; events still reach a
// non-interactable control (subclasses decide what they do with them).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"

namespace Engine
{

struct ColorBlock
{
    ENGINE_STRUCT(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration)
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,
    };
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

private:
    ENGINE_COMPONENT(Selectable, m_Interactable, m_Transition, m_Colors, m_TargetGraphic)

public:
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool IsInteractable() const;
    // Active, enabled, on an active object.
    bool IsActive() const { return isActiveAndEnabled(); }
    Transition transition() const { return m_Transition; }
    void SetTransition(Transition value) { m_Transition = value; }
    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& value) { m_Colors = value; }
    Graphic* targetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* value) { m_TargetGraphic = value; }
    SelectionState currentSelectionState() const { return m_State; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Re-evaluates every enabled selectable's state; the UI phase calls it before layout.
    static void UpdateSelectionStates();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }

private:
    SelectionState EvaluateState() const;
    void UpdateState(bool instant);

    bool m_Interactable = true;
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    SelectionState m_State = SelectionState::Normal;
};

ENGINE_ENUM(Selectable::Transition, None, ColorTint)

} // namespace Engine
