#pragma once
// An on/off control. A left click flips isOn while active and interactable; the graphic (a check mark) fades in
// when on and out when off (over 0.1 s, or at once with toggleTransition None). In a ToggleGroup, turning one on
// turns the others off, and the last one on cannot be turned off unless the group allows switching off.
// onValueChanged runs for every change of isOn except SetIsOnWithoutNotify.
#include "Engine/Core/Ref.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Selectable.h"

namespace Engine
{

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    enum class ToggleTransition
    {
        None,
        Fade,
    };

private:
    ENGINE_COMPONENT_DERIVED(Toggle, Selectable, m_IsOn, m_ToggleTransition, m_Graphic, m_Group)

public:
    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleTransition toggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(ToggleTransition value) { m_ToggleTransition = value; }
    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* value);
    Event<bool>& onValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);

    bool m_IsOn = false;
    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
    Ref<Graphic> m_Graphic;
    Ref<ToggleGroup> m_Group;
    Event<bool> m_OnValueChanged;
};

ENGINE_ENUM(Toggle::ToggleTransition, None, Fade)

} // namespace Engine
