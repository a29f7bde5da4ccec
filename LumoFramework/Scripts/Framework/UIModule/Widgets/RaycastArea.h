#pragma once
// An invisible graphic that catches pointer rays: no geometry, and after each geometry update its object moves to
// the hidden UI layer.
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Graphic.h"
#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"

namespace Lumo
{

class RaycastArea : public Engine::Graphic
{
    ENGINE_COMPONENT_DERIVED(RaycastArea, Engine::Graphic)

protected:
    void OnPopulateMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect&) override
    {
        quads.clear();
        gameObject()->SetLayer(LayerDefine::LAYER_HIDE_UI);
    }
};

} // namespace Lumo
