#pragma once
// The button of every screen: the toolkit button plus a click sound, a short press-and-release scale and, when
// `buttonIdle` is set, an idle pulse (MyButtonIdle) kept on the button while it is not pressed. The switches are set
// per button in the screens' templates; screens only add click listeners.
//
// The sound plays for every click the button receives, also when it is not interactable and no listener runs.
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"

#include <functional>

class MyButtonIdle;

class MyButton : public Engine::Button
{
    ENGINE_COMPONENT_DERIVED(MyButton, Engine::Button, playAnimator, buttonIdle, playSound)

public:
    static constexpr float kPressScale = 0.95f;
    static constexpr float kPressSeconds = 0.1f;

    bool playAnimator = true;
    bool buttonIdle = false;
    bool playSound = true;

    // Listeners run in the order added.
    void AddListener(std::function<void()> listener);
    void TryAddButtonIdle();
    void TryRemoveButtonIdle();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    void TryGetButtonIdle();
    void ScaleTo(float scale);

    Engine::Ref<MyButtonIdle> _myButtonIdle;
};
