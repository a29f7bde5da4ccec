/*
 * The mesh becomes a single quad; the texture corners are copied out first because assign
 * overwrites the quad they come from.
 */
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/UIMeshModify.h"

namespace Lumo
{

void UIMeshModify::ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& /*rect*/)
{
    if (m_BindPos.size() < 4 || quads.empty())
        return;
    Engine::Render::Quad quad;
    quad.uv = quads.front().uv;
    for (size_t i = 0; i < 4; ++i)
        quad.position[i] = {m_BindPos[i].x, m_BindPos[i].y};
    quads.assign(1, quad);
}

} // namespace Lumo
