/*
 * Shares one progress value among the images in list order.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/StepProgressBar.h"

namespace Lumo
{

void StepProgressBar::SetProgress(float value)
{
    m_Progress = value;
    if (m_TargetImages.empty())
        return;
    const float step = 1.0f / static_cast<float>(m_TargetImages.size());
    // Four images at 0.6 get 2.4, 1.4, 0.4 and -0.6, passed on unclamped.
    for (size_t i = 0; i < m_TargetImages.size(); ++i)
        if (Engine::Image* image = m_TargetImages[i].Get())
            image->SetFillAmount((m_Progress - static_cast<float>(i) * step) / step);
}

} // namespace Lumo
