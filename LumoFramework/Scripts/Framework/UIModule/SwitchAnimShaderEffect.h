#pragma once
// The wipe behind FadeInOutAction: a radius tweened from 0.46 to -0.1 when the wipe closes and back when it
// opens. The renderers have no shaders, so the radius drives no material: the wipe's timing is kept, its circular
// cut-out is not drawn (the image shows as it is).
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/RawImage.h"

#include <functional>

namespace Lumo
{

class SwitchAnimShaderEffect : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SwitchAnimShaderEffect, m_Image, m_FadeInDuration, m_FadeOutDuration, m_Radium)

public:
    void Awake() override;

    void FadeIn(std::function<void()> callBack);
    void FadeOut(std::function<void()> callBack);

    float radium() const { return m_Radium; }
    Engine::RawImage* image() const { return m_Image.Get(); }

    Engine::Ref<Engine::RawImage> m_Image;
    float m_FadeInDuration = 1.0f;
    float m_FadeOutDuration = 1.0f;
    float m_Radium = 0.5f;

private:
    void Tween(float from, float to, float duration, bool easeIn, std::function<void()> callBack);
};

} // namespace Lumo
