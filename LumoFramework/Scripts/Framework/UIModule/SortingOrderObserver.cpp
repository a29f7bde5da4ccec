/*
 * Puts the target canvas's order plus the offset on the renderer and, with allChild, on a list of
 * child renderers that Awake fills.
 */
#include "LumoFramework/Scripts/Framework/UIModule/SortingOrderObserver.h"

namespace Lumo
{

void SortingOrderObserver::Awake()
{
    if (allChild)
        CacheRenderers();
}

void SortingOrderObserver::CacheRenderers()
{
    m_Renderers.clear();
    for (Engine::ParticleSystemRenderer* renderer : GetComponentsInChildren<Engine::ParticleSystemRenderer>(true))
        m_Renderers.emplace_back(renderer);
}

void SortingOrderObserver::OnSortingOrderUpdate()
{
    if (!m_Renderer || !m_TargetCanvas)
        return;
    // The list is searched for again only while it is empty; entries whose renderer is gone are
    // skipped below.
    if (allChild && m_Renderers.empty())
        CacheRenderers();
    const int order = m_TargetCanvas->sortingOrder() + m_OrderOffset;
    m_Renderer->sortingOrder = order;
    if (allChild)
        for (const auto& renderer : m_Renderers)
            if (renderer)
                renderer->sortingOrder = order;
}

} // namespace Lumo
