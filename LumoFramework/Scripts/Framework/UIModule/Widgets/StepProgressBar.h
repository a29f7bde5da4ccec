#pragma once
// A progress bar of n equal filled images: image i fills with (progress - i / n) x n.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace Lumo
{

class StepProgressBar : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(StepProgressBar, m_TargetImages, m_Progress)

public:
    float progress() const { return m_Progress; }
    void SetProgress(float value);

    std::vector<Engine::Ref<Engine::Image>> m_TargetImages;
    float m_Progress = 0.0f;
};

} // namespace Lumo
