// Draw settings of a ParticleSystem on the same object: sorting order (particles of a higher order draw over
// lower ones and over canvases of a lower order) and the float properties of its own material instance (what
// a clipping mask sets: "_MinX", "_MinY", "_MaxX", "_MaxY"). Drawing itself belongs to the renderer integration.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Reflection/Reflect.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine
{

class ParticleSystemRenderer final : public Component
{
    ENGINE_COMPONENT(ParticleSystemRenderer, sortingOrder)

public:
    int sortingOrder = 0;

    void SetMaterialFloat(std::string_view property, float value) { m_Floats[std::string(property)] = value; }
    // `fallback` when the property was never set.
    float GetMaterialFloat(std::string_view property, float fallback = 0) const;

private:
    std::map<std::string, float, std::less<>> m_Floats;
};

} // namespace Engine
