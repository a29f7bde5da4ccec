#pragma once
// A transition panel that fades a full-screen image in over the previous panel and out over the next one, with
// linear easing. Without an image each step finishes at once.
#include "Engine/Core/Ref.h"
#include "Engine/UI/RawImage.h"
#include "LumoFramework/Scripts/Framework/UIModule/TransitionPanel.h"

namespace Lumo
{

class ColorFadeTransition : public TransitionPanel
{
    ENGINE_COMPONENT_DERIVED(ColorFadeTransition, TransitionPanel, m_FadeImage, m_FadeInDuration, m_FadeOutDelayTime,
                             m_FadeOutDuration)

public:
    void TransitionIn(AbstractPanel* panel) override;
    void TransitionOut(AbstractPanel* panel) override;

    Engine::Ref<Engine::RawImage> m_FadeImage;
    float m_FadeInDuration = 0.5f;
    float m_FadeOutDelayTime = 0.0f;
    float m_FadeOutDuration = 1.0f;
};

} // namespace Lumo
