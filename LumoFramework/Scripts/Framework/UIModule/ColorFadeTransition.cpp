/*
 * Runs the two halves of a panel transition as alpha tweens on one raw image. Each half ends by
 * calling its finish method, directly without an image or from the tween's completion callback,
 * which first checks that the panel still exists.
 */
#include "LumoFramework/Scripts/Framework/UIModule/ColorFadeTransition.h"

#include "Engine/Tween/Tweens.h"
#include "Engine/UI/UITweenShortcuts.h"

namespace Lumo
{

void ColorFadeTransition::TransitionIn(AbstractPanel* /*panel*/)
{
    Engine::RawImage* image = m_FadeImage.Get();
    if (!image)
    {
        OnTransitionInFinish();
        return;
    }
    Engine::Color color = image->color();
    // Only alpha is reset, so the image keeps its tint.
    color.a = 0.0f;
    image->SetColor(color);
    Engine::Ref<ColorFadeTransition> self(this);
    Engine::DoFade(image, 1.0f, m_FadeInDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete(
            [self]
            {
                if (self)
                    self->OnTransitionInFinish();
            });
}

void ColorFadeTransition::TransitionOut(AbstractPanel* /*panel*/)
{
    Engine::RawImage* image = m_FadeImage.Get();
    if (!image)
    {
        OnTransitionOutFinish();
        return;
    }
    Engine::Ref<ColorFadeTransition> self(this);
    auto finish = [self]
    {
        if (self)
            self->OnTransitionOutFinish();
    };
    Engine::Tween fade = Engine::DoFade(image, 0.0f, m_FadeOutDuration).SetEase(Engine::Ease::Linear);
    // The callback goes on whichever tween ends last: with a delay of 0.5 and a fade of 1, finish
    // runs after 1.5 seconds.
    if (m_FadeOutDelayTime > 0.0f)
        Engine::Tweens::NewSequence().AppendInterval(m_FadeOutDelayTime).Append(fade).OnComplete(finish);
    else
        fade.OnComplete(finish);
}

} // namespace Lumo
