/*
 * Adds sound, scaling and the idle pulse around the toolkit button's pointer events, each override
 * calling its base first. A press removes the pulse component and a release adds one again, so
 * both look it up afresh through TryGetButtonIdle instead of relying on the stored reference.
 */
#include "GameScripts/UIModule/Components/Base/MyButton.h"

#include "Engine/Core/GameObject.h"
#include "GameScripts/Helper/AudioHelper.h"
#include "GameScripts/UIModule/Components/Base/MyButtonIdle.h"
#include "LumoFramework/Scripts/Framework/UIModule/DoTweenHelper.h"

void MyButton::Awake()
{
    Engine::Button::Awake();
    if (buttonIdle)
        TryAddButtonIdle();
}

void MyButton::AddListener(std::function<void()> listener)
{
    onClick() += std::move(listener);
}

void MyButton::OnPointerClick(Engine::PointerEventData& eventData)
{
    Engine::Button::OnPointerClick(eventData);
    if (playSound)
        AudioHelper::S()->PlaySoundShoot("button");
}

void MyButton::OnPointerDown(Engine::PointerEventData& eventData)
{
    Engine::Button::OnPointerDown(eventData);
    TryRemoveButtonIdle();
    if (playAnimator)
        ScaleTo(kPressScale);
}

void MyButton::OnPointerUp(Engine::PointerEventData& eventData)
{
    Engine::Button::OnPointerUp(eventData);
    if (buttonIdle)
        TryAddButtonIdle();
    if (playAnimator)
        ScaleTo(1.0f);
}

void MyButton::TryGetButtonIdle()
{
    _myButtonIdle = GetComponent<MyButtonIdle>();
}

void MyButton::TryAddButtonIdle()
{
    TryGetButtonIdle();
    // Adds only when none is found, so repeated calls do not stack pulses.
    if (!_myButtonIdle)
        _myButtonIdle = gameObject()->AddComponent<MyButtonIdle>();
}

void MyButton::TryRemoveButtonIdle()
{
    TryGetButtonIdle();
    if (_myButtonIdle)
        Engine::Object::Destroy(_myButtonIdle.Get());
}

void MyButton::ScaleTo(float scale)
{
    // Targets are absolute, 0.95 for a press and 1 for a release, so quick repeated presses do not
    // add up.
    Lumo::DoTweenHelper::DoScale(transform(), scale, kPressSeconds).SetEase(Engine::Ease::InOutQuad);
}
