#pragma once
// A progress bar of several filled images, each owning a share of the whole: image i fills with the part of the
// progress past the shares before it, over its own share.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace Lumo
{

class MultiStepProgressBar : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(MultiStepProgressBar, m_AutoBiild, m_TargetImages, m_Progress, m_Precents)

public:
    void Awake() override;

    float progress() const { return m_Progress; }
    // Clamped to [0, 1]; a fill amount outside [0, 1] is clamped by the image.
    void SetProgress(float value);

    bool m_AutoBiild = false;
    std::vector<Engine::Ref<Engine::Image>> m_TargetImages;
    float m_Progress = 0.0f;
    std::vector<float> m_Precents;
};

} // namespace Lumo
