#include "Engine/Animation/ParticleSystemRenderer.h"

namespace Engine
{

float ParticleSystemRenderer::GetMaterialFloat(std::string_view property, float fallback) const
{
    const auto it = m_Floats.find(property);
    return it == m_Floats.end() ? fallback : it->second;
}

} // namespace Engine
