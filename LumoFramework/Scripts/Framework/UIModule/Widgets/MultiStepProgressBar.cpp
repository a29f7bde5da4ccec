/*
 * Spreads one progress value over images by their shares, which Awake can measure from widths. In
 * that mode call SetProgress after Awake, which replaces the shares without refilling the images.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/MultiStepProgressBar.h"

#include <algorithm>

namespace Lumo
{

void MultiStepProgressBar::Awake()
{
    if (!m_AutoBiild)
        return;
    const float width = static_cast<Engine::RectTransform*>(transform())->rect().width;
    m_Precents.clear();
    // A missing image still gets an entry, so shares and images keep matching indices.
    for (const Engine::Ref<Engine::Image>& image : m_TargetImages)
        m_Precents.push_back(image && width > 0.0f ? image->rectTransform()->rect().width / width : 0.0f);
}

void MultiStepProgressBar::SetProgress(float value)
{
    m_Progress = std::clamp(value, 0.0f, 1.0f);
    float before = 0.0f;
    for (size_t i = 0; i < m_TargetImages.size() && i < m_Precents.size(); ++i)
    {
        const float share = m_Precents[i];
        // Shares 0.5, 0.3, 0.2 at progress 0.65 give 1.3, 0.5 and -0.75, shown as full, half and
        // empty.
        if (Engine::Image* image = m_TargetImages[i].Get())
            image->SetFillAmount(share > 0.0f ? (m_Progress - before) / share : 0.0f);
        before += share;
    }
}

} // namespace Lumo
