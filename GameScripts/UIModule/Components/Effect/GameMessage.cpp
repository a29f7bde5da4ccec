/*
 * Runs one toast at a time as a coroutine that fades in, waits and fades out. ShowMessage ends the
 * previous run before starting the next, and _isShowing stays true across that cut to tell the new
 * run that a toast was already up.
 */
#include "GameScripts/UIModule/Components/Effect/GameMessage.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UITweenShortcuts.h"

#include <algorithm>

void GameMessage::ShowMessage(const std::string& msg, float duration)
{
    if (_routine)
        StopCoroutine(_routine);
    _routine = {};
    // The tween runs apart from the coroutine, so an old fade-out left alive would fight the new
    // fade-in.
    if (_currentFadeTween.IsActive())
        _currentFadeTween.Kill();
    if (message)
        message->SetText(msg);
    _routine = StartCoroutine(ShowRoutine(duration));
}

void GameMessage::HideMessage()
{
    if (content)
        content->gameObject()->SetActive(false);
}

Engine::Routine GameMessage::ShowRoutine(float duration)
{
    if (!_isShowing && canvas)
        canvas->SetAlpha(0);
    _isShowing = true;
    FitBox();
    if (content)
        content->gameObject()->SetActive(true);
    co_yield Fade(1);
    co_yield Engine::WaitForSeconds{duration};
    co_yield Fade(0);
    HideMessage();
    _routine = {};
    _currentFadeTween = {};
    _isShowing = false;
}

Engine::Routine GameMessage::Fade(float alpha)
{
    _currentFadeTween = Engine::DoFade(canvas.Get(), alpha, kFadeSeconds);
    co_yield Engine::WaitWhile{[this] { return _currentFadeTween.IsPlaying(); }};
}

void GameMessage::FitBox()
{
    if (!content || !messageRt || !message)
        return;
    // The text is measured at full width first, then the box shrinks to it. Text of 200 by 50
    // gives a box of 260 by 110.
    content->SetSizeDelta({MaxWidth, MinHeight});
    messageRt->SetSizeDelta({MaxWidth - 2 * Padding, MinHeight});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(messageRt.Get());
    const float width = message->preferredWidth() + 2 * Padding;
    const float height = message->preferredHeight() + 2 * Padding;
    content->SetSizeDelta({std::min(width, MaxWidth), std::max(height, MinHeight)});
}
