/*
 * Each frame this reads the component's sibling position and writes an alpha into the target
 * graphic's colour; without a parent or a target graphic nothing changes.
 */
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/AlphaGradient.h"

#include "Engine/Core/GameObject.h"

#include <algorithm>

namespace Lumo
{

void AlphaGradient::Update()
{
    if (!m_Target)
        m_Target = GetComponent<Engine::Graphic>();
    Engine::Graphic* target = m_Target.Get();
    const Engine::Transform* parent = transform()->parent();
    if (!target || !parent)
        return;
    const int n = parent->childCount();
    const int i = transform()->GetSiblingIndex();
    // With 4 siblings the step is min(0.2, 0.25) = 0.2, so alpha runs 0.2, 0.4, 0.6, 0.8. The
    // parent has at least this child, so n is not zero.
    const float step = std::min(m_MaxStep, 1.0f / static_cast<float>(n));
    Engine::Color color = target->color();
    color.a = std::clamp(1.0f - step * static_cast<float>(n - i), 0.2f, 1.0f);
    target->SetColor(color);
}

} // namespace Lumo
