#pragma once
// An on/off switch of the settings dialog: a track picture per state, a knob at x 60 (on) or -60 (off) and two
// labels, `left` shown when on and `right` when off. A click flips it with a 0.2 s animation (labels fade, the knob
// moves with a back-out ease, the track changes when the knob arrives), tells OnSwitchStateChange and plays the
// button sound; clicks during the animation are ignored, so a double tap gives one change.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Image.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

namespace MainGame
{

class SettingSwitch : public Engine::MonoBehaviour, public Engine::IPointerClickHandler
{
    ENGINE_COMPONENT(SettingSwitch, point, bg, left, right, enableBg, disableBg)

public:
    static constexpr float kAnimSeconds = 0.2f;
    static constexpr float kKnobX = 60.0f;
    static constexpr float kKnobY = -2.0f;

    Engine::Ref<Engine::Transform> point;
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Lumo::MyTMP> left;
    Engine::Ref<Lumo::MyTMP> right;
    Engine::Ref<Engine::Sprite> enableBg;
    Engine::Ref<Engine::Sprite> disableBg;
    Engine::Event<bool> OnSwitchStateChange;

    bool Enable() const { return _enable; }
    bool animating() const { return _anim; }

    // The state shown at once, without animation.
    void Init(bool enable);
    // A state set from outside: animated towards while an animation runs, else shown at once.
    void UpdateEnable(bool enable);

    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    void ShowAt(bool enable);
    void AnimateTo(bool enable);

    bool _enable = false;
    bool _anim = false;
};

} // namespace MainGame
