#pragma once
// A clickable control. A left click reaches OnPointerClick whatever the state (so subclasses can react to every
// click, e.g. with a sound); onClick runs only while the button is active and interactable. Listeners run in the
// order added; the event system guards the click, so a throwing listener is logged and skips the ones after it.
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Selectable.h"

namespace Engine
{

class Button : public Selectable, public IPointerClickHandler
{
    ENGINE_COMPONENT_DERIVED(Button, Selectable)

public:
    Event<>& onClick() { return m_OnClick; }
    void OnPointerClick(PointerEventData& eventData) override;
    // What a click does: onClick when active and interactable.
    void Press();

private:
    Event<> m_OnClick;
};

} // namespace Engine
