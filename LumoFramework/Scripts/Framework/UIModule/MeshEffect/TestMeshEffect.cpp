/*
 * The first quad of the mesh is resampled as a regular grid, and each grid point is moved by a
 * cone projection while its texture coordinate stays that of the flat page. ModifyMesh works in
 * fractions of the rectangle, hands Curl points measured from the bottom-left corner, and swaps
 * the finished grid in for the original quads.
 */
#include "LumoFramework/Scripts/Framework/UIModule/MeshEffect/TestMeshEffect.h"

#include <algorithm>
#include <cmath>

namespace Lumo
{

// The point keeps its distance from the apex; its angle from the spine becomes an angle about the
// cone's axis. With theta = pi / 2 and rho = 0, r equals radius and beta is the page angle, so a
// point above the apex comes back unchanged.
Engine::Vector2 TestMeshEffect::Curl(Engine::Vector2 page) const
{
    const float dy = page.y - apex;
    const float radius = std::sqrt(page.x * page.x + dy * dy);
    const float sinTheta = std::sin(theta);
    // Both values are divisors below: a point on the apex has no direction, and a cone with almost
    // no opening would make beta blow up.
    if (radius <= 0.0f || std::fabs(sinTheta) < 1e-4f)
        return page;
    const float r = radius * sinTheta;
    const float beta = std::asin(std::clamp(page.x / radius, -1.0f, 1.0f)) / sinTheta;
    const float x = r * std::sin(beta);
    const float y = radius + apex - r * (1.0f - std::cos(beta)) * sinTheta;
    const float z = r * (1.0f - std::cos(beta)) * std::cos(theta);
    // Turned about the spine (the y axis), then seen along z.
    return {x * std::cos(rho) - z * std::sin(rho), y};
}

void TestMeshEffect::ModifyMesh(std::vector<Engine::Render::Quad>& quads, const Engine::Rect& rect)
{
    if (quads.empty() || m_CountX < 1 || m_CountY < 1 || rect.width <= 0.0f || rect.height <= 0.0f)
        return;
    const Engine::Render::Quad source = quads.front();
    // Texture corners of the built quad: bottom-left and top-right.
    const Engine::Vector2 uv0 = source.uv[0];
    const Engine::Vector2 uv1 = source.uv[2];
    // Neighbouring cells compute shared corners from the same i and j, so the grid has no gaps.
    // For 12 columns, i = 6 gives f.x = 0.5: half the width and the middle of the texture span.
    const auto point = [&](int i, int j)
    {
        const Engine::Vector2 f{static_cast<float>(i) / m_CountX, static_cast<float>(j) / m_CountY};
        const Engine::Vector2 curled = Curl({f.x * rect.width, f.y * rect.height});
        return std::pair{Engine::Vector2{rect.x + curled.x, rect.y + curled.y},
                         Engine::Vector2{uv0.x + (uv1.x - uv0.x) * f.x, uv0.y + (uv1.y - uv0.y) * f.y}};
    };
    m_VertexList.clear();
    for (int j = 0; j < m_CountY; ++j)
        for (int i = 0; i < m_CountX; ++i)
        {
            Engine::Render::Quad cell;
            const std::pair<Engine::Vector2, Engine::Vector2> corners[4] = {point(i, j), point(i, j + 1),
                                                                            point(i + 1, j + 1), point(i + 1, j)};
            for (size_t k = 0; k < 4; ++k)
            {
                cell.position[k] = corners[k].first;
                cell.uv[k] = corners[k].second;
                cell.color[k] = source.color[k];
            }
            m_VertexList.push_back(cell);
        }
    // The swap leaves the old quads in m_VertexList, whose storage the next call clears and
    // refills.
    quads.swap(m_VertexList);
}

} // namespace Lumo
