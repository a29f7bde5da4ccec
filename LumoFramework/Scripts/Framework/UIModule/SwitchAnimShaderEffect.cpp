/*
 * Runs the wipe in both directions through one shared tween, which moves m_Radium between two
 * values and then runs the caller's callback, if one was given.
 */
#include "LumoFramework/Scripts/Framework/UIModule/SwitchAnimShaderEffect.h"

#include "Engine/Tween/Tweens.h"

namespace Lumo
{

void SwitchAnimShaderEffect::Awake()
{
    if (!m_Image)
        m_Image = GetComponent<Engine::RawImage>();
}

void SwitchAnimShaderEffect::FadeIn(std::function<void()> callBack)
{
    Tween(0.46f, -0.1f, m_FadeInDuration, false, std::move(callBack));
}

void SwitchAnimShaderEffect::FadeOut(std::function<void()> callBack)
{
    Tween(-0.1f, 0.46f, m_FadeOutDuration, true, std::move(callBack));
}

void SwitchAnimShaderEffect::Tween(float from, float to, float duration, bool easeIn, std::function<void()> callBack)
{
    // The tween's getter returns m_Radium, so the start value has to be in place before the tween
    // is built.
    m_Radium = from;
    // Getter and setter hold a Ref, so a tick that comes after the component is destroyed reads 0
    // and writes nothing.
    Engine::Ref<SwitchAnimShaderEffect> self(this);
    Engine::Tween tween = Engine::Tweens::To<float>([self] { return self ? self->m_Radium : 0.0f; },
                                                    [self](float v)
                                                    {
                                                        if (self)
                                                            self->m_Radium = v;
                                                    },
                                                    to, duration)
                              .SetTarget(Engine::Ref<Engine::Object>(this))
                              .OnComplete(
                                  [callBack = std::move(callBack)]
                                  {
                                      if (callBack)
                                          callBack();
                                  });
    // Only FadeOut asks for this ease; FadeIn keeps the tween's default.
    if (easeIn)
        tween.SetEase(Engine::Ease::InQuad);
}

} // namespace Lumo
