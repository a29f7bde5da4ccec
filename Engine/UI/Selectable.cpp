/*
 * Turns pointer flags and interactability into one state and shows it as a tint on the target
 * graphic. Pointer events update the flags and re-evaluate at once, while UpdateSelectionStates
 * goes through the registry of enabled controls to catch changes that come with no event. OnEnable
 * and OnDisable keep that registry current and switch the tint without a fade.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"
#include "Engine/UI/CanvasGroup.h"

#include <vector>

namespace Engine
{

namespace
{

std::vector<Ref<Selectable>>& Registry()
{
    // Created on first use and never deleted, so it stays usable while other statics are
    // destroyed. The world reset empties it but keeps the vector.
    static auto* registry = []
    {
        World::RegisterReset("Engine.UI.Selectable", [] { Registry().clear(); });
        return new std::vector<Ref<Selectable>>();
    }();
    return *registry;
}

} // namespace

bool Selectable::IsInteractable() const
{
    return m_Interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button() != PointerEventData::InputButton::Left)
        return;
    m_PointerDown = true;
    UpdateState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button() != PointerEventData::InputButton::Left)
        return;
    m_PointerDown = false;
    UpdateState(false);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_PointerInside = true;
    UpdateState(false);
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_PointerInside = false;
    UpdateState(false);
}

void Selectable::UpdateSelectionStates()
{
    // Iterates over a copy because a transition is virtual and may enable or disable controls,
    // which changes the registry.
    std::vector<Ref<Selectable>> all = Registry();
    for (const Ref<Selectable>& ref : all)
        if (Selectable* selectable = ref.Get())
            selectable->UpdateState(false);
}

void Selectable::Awake()
{
    if (!m_TargetGraphic)
        m_TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    Registry().emplace_back(this);
    m_State = EvaluateState();
    DoStateTransition(m_State, true);
}

void Selectable::OnDisable()
{
    // Entries whose object is gone are dropped in the same pass.
    std::erase_if(Registry(), [this](const Ref<Selectable>& ref) { return ref == this || !ref; });
    // Clearing both flags keeps an old hover or press from showing when the control is enabled
    // again.
    m_PointerInside = false;
    m_PointerDown = false;
    DoStateTransition(SelectionState::Normal, true);
}

Selectable::SelectionState Selectable::EvaluateState() const
{
    // The order of the tests is the priority: disabled beats pressed, and pressed beats
    // highlighted, so a held control stays pressed when the pointer leaves it.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (m_PointerDown)
        return SelectionState::Pressed;
    if (m_PointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateState(bool instant)
{
    SelectionState state = EvaluateState();
    // Without this check the per-frame re-evaluation would restart the fade each time.
    if (state == m_State && !instant)
        return;
    m_State = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Graphic* graphic = targetGraphic();
    if (m_Transition != Transition::ColorTint || !graphic)
        return;
    Color color = m_Colors.normalColor;
    switch (state)
    {
    case SelectionState::Highlighted:
        color = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        color = m_Colors.pressedColor;
        break;
    case SelectionState::Disabled:
        color = m_Colors.disabledColor;
        break;
    case SelectionState::Normal:
        break;
    }
    graphic->CrossFadeColor(color * m_Colors.colorMultiplier, instant ? 0.0f : m_Colors.fadeDuration, true, true);
}

} // namespace Engine
