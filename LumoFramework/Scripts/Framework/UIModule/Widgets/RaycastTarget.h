#pragma once
// An invisible graphic that only catches pointer rays: it draws no geometry.
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Graphic.h"

namespace Lumo
{

class RaycastTarget : public Engine::Graphic
{
    ENGINE_COMPONENT_DERIVED(RaycastTarget, Engine::Graphic)

protected:
    void OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect&) override { quads.clear(); }
};

} // namespace Lumo
