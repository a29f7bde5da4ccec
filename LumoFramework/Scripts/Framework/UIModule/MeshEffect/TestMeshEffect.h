#pragma once
// A page curl on an image: its quad is cut into a grid of m_CountX x m_CountY cells and every vertex is wrapped
// about a cone whose apex lies `apex` units below the page's bottom-left corner on its left edge (the spine), with
// half-angle `theta` (radians); the curled page is then turned about the spine by `rho` and seen from the front.
// Flat page: theta near pi / 2 and rho 0. The grid is rebuilt on every draw, so animating the three values curls
// the page frame by frame.
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/BaseMeshEffect.h"

#include <vector>

namespace Lumo
{

class TestMeshEffect : public Engine::BaseMeshEffect
{
    ENGINE_COMPONENT(TestMeshEffect, apex, theta, rho, m_CountX, m_CountY)

public:
    void ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect) override;
    // Where the page point (x from the spine, y from the bottom, in units) lands, relative to the same corner.
    Engine::Vector2 Curl(Engine::Vector2 page) const;

    float apex = -400.0f;
    float theta = 1.2f;
    float rho = 0.3f;
    int m_CountX = 12;
    int m_CountY = 12;

private:
    std::vector<Engine::Render::Quad> m_VertexList;
};

} // namespace Lumo
