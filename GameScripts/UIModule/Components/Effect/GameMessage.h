#pragma once
// The toast box of the effect panel. A toast fades in over 0.4 s, stays `duration` seconds of game time and fades
// out over 0.4 s. The box is as wide as the text plus padding (at most 930 units; the text wraps at 870) and grows
// in height for long texts. A new toast cuts off the one on screen and fades in from the opacity it had reached.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Routines/Coroutine.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/CanvasGroup.h"
#include "LumoFramework/Scripts/Framework/I18NModule/MyTMP.h"

#include <string>

class GameMessage : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(GameMessage, canvas, content, messageRt, message)

public:
    static constexpr float Padding = 30;
    static constexpr float MaxWidth = 930;
    static constexpr float MinHeight = 100;
    static constexpr float kFadeSeconds = 0.4f;

    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::RectTransform> messageRt;
    Engine::Ref<Lumo::MyTMP> message;

    void ShowMessage(const std::string& msg, float duration);
    // Hides the box at once; a running toast carries on unseen and ends as usual.
    void HideMessage();
    bool isShowing() const { return _isShowing; }

private:
    Engine::Routine ShowRoutine(float duration);
    void FitBox();
    Engine::Routine Fade(float alpha);

    Engine::Coroutine _routine;
    Engine::Tween _currentFadeTween;
    bool _isShowing = false;
};
