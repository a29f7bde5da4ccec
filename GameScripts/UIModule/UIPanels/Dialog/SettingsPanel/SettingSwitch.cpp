/*
 * Splits a switch into _enable, the logical state, which changes at once, and _anim, which blocks
 * clicks until the knob arrives. ShowAt writes the whole look directly and AnimateTo reaches it
 * over time, so both must keep the same end values. Only a click raises OnSwitchStateChange; Init
 * and UpdateEnable stay silent, so an owner can set the state without hearing its own change.
 */
#include "GameScripts/UIModule/UIPanels/Dialog/SettingsPanel/SettingSwitch.h"

#include "Engine/Tween/TweenShortcuts.h"
#include "Engine/UI/UITweenShortcuts.h"
#include "GameScripts/Helper/AudioHelper.h"

namespace MainGame
{

namespace
{

void SetAlpha(Lumo::MyTMP* label, float alpha)
{
    if (!label)
        return;
    Engine::Color color = label->color();
    color.a = alpha;
    label->SetColor(color);
}

} // namespace

void SettingSwitch::Init(bool enable)
{
    _enable = enable;
    ShowAt(enable);
}

void SettingSwitch::UpdateEnable(bool enable)
{
    _enable = enable;
    // A listener may correct the state while the knob still moves; turning the animation round
    // keeps its completion from showing the old state.
    if (_anim)
        AnimateTo(enable);
    else
        ShowAt(enable);
}

void SettingSwitch::OnPointerClick(Engine::PointerEventData& eventData)
{
    (void)eventData;
    if (_anim)
        return;
    _anim = true;
    _enable = !_enable;
    AnimateTo(_enable);
    OnSwitchStateChange.Invoke(_enable);
    AudioHelper::S()->PlaySoundShoot("button");
}

void SettingSwitch::ShowAt(bool enable)
{
    if (bg)
        bg->SetSprite(enable ? enableBg.Get() : disableBg.Get());
    SetAlpha(left.Get(), enable ? 1.0f : 0.0f);
    SetAlpha(right.Get(), enable ? 0.0f : 1.0f);
    if (point)
        point->SetLocalPosition({enable ? kKnobX : -kKnobX, kKnobY, 0.0f});
}

// Each tween dies with its target, so a switch destroyed mid-way is left alone.
void SettingSwitch::AnimateTo(bool enable)
{
    for (Lumo::MyTMP* label : {left.Get(), right.Get()})
        if (label)
            Engine::DoKill(label);
    if (left)
        Engine::DoFade(left.Get(), enable ? 1.0f : 0.0f, kAnimSeconds);
    if (right)
        Engine::DoFade(right.Get(), enable ? 0.0f : 1.0f, kAnimSeconds);
    // Without a knob there is no completion callback, so _anim is cleared here; otherwise clicks
    // would stay blocked.
    if (!point)
    {
        ShowAt(enable);
        _anim = false;
        return;
    }
    Engine::DoKill(point.Get());
    Engine::DoLocalMoveX(point.Get(), enable ? kKnobX : -kKnobX, kAnimSeconds)
        .SetEase(Engine::Ease::OutBack)
        .OnComplete(
            [this, enable]
            {
                if (bg)
                    bg->SetSprite(enable ? enableBg.Get() : disableBg.Get());
                _anim = false;
            });
}

} // namespace MainGame
