#pragma once
// A vertical colour gradient over the graphic: each vertex takes bottomColor blended towards topColor by its height
// between the lowest and the highest vertex (its own alpha multiplies in, so fades still apply).
#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/BaseMeshEffect.h"

namespace Lumo
{

class Gradient : public Engine::BaseMeshEffect
{
    ENGINE_COMPONENT(Gradient, topColor, bottomColor)

public:
    void ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect) override;

    Engine::Color topColor = Engine::Color::white();
    Engine::Color bottomColor = Engine::Color::black();
};

} // namespace Lumo
