/*
 * Two passes recolour the quads in place: the first finds the vertical extent over all quads
 * together, the second blends each vertex by its share of that extent. Positions and texture
 * corners stay as they were.
 */
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/Gradient.h"

#include <algorithm>
#include <limits>

namespace Lumo
{

void Gradient::ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& /*rect*/)
{
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -lowest;
    for (const Engine::Render::Quad& quad : quads)
        for (const Engine::Vector2& p : quad.position)
        {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    const float height = highest - lowest;
    for (Engine::Render::Quad& quad : quads)
        for (size_t i = 0; i < 4; ++i)
        {
            // With vertices from y = 10 to y = 30, one at y = 15 gets t = 0.25. A mesh without
            // height would divide by zero, so it takes bottomColor throughout.
            const float t = height > 0.0f ? (quad.position[i].y - lowest) / height : 0.0f;
            Engine::Color c = Engine::Color::Lerp(bottomColor, topColor, t);
            c.a *= quad.color[i].a;
            quad.color[i] = c;
        }
}

} // namespace Lumo
