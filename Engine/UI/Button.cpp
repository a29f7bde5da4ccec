/*
 * Lets only left clicks through to Press, which checks the state itself, so direct calls to Press
 * pass the same test.
 */
#include "Engine/UI/Button.h"

namespace Engine
{

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button() != PointerEventData::InputButton::Left)
        return;
    Press();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_OnClick.Invoke();
}

} // namespace Engine
