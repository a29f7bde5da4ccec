/*
 * Holds an on/off state, fades a graphic to match it and settles each change with an optional
 * group. Clicks and the public setters end in Set, which stores the state, consults the group,
 * plays the effect and then notifies. A toggle is registered with its group only while active and
 * enabled.
 */
#include "Engine/UI/Toggle.h"

#include "Engine/UI/ToggleGroup.h"

namespace Engine
{

void Toggle::SetGraphic(Graphic* value)
{
    m_Graphic = value;
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* value)
{
    if (ToggleGroup* old = m_Group.Get())
        old->UnregisterToggle(this);
    m_Group = value;
    // An inactive toggle is registered later, by OnEnable.
    if (value && isActiveAndEnabled())
    {
        value->RegisterToggle(this);
        if (m_IsOn)
            value->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button() != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable())
        return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = m_Group.Get())
    {
        g->RegisterToggle(this);
        // Joining while on turns the others off, here without their callbacks.
        if (m_IsOn)
            g->NotifyToggleOn(this, false);
    }
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = m_Group.Get())
        g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    m_IsOn = value;
    ToggleGroup* g = m_Group.Get();
    if (g && isActiveAndEnabled())
    {
        // m_IsOn is already updated, so a toggle going off does not count itself. If no other is
        // on and the group forbids that, it goes back on.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff()))
        {
            m_IsOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(m_ToggleTransition == ToggleTransition::None);
    if (sendCallback)
        m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (Graphic* g = m_Graphic.Get())
        g->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

} // namespace Engine
