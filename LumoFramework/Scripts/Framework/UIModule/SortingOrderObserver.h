#pragma once
// Keeps renderers that are not canvases (particle systems) in step with a panel's canvas order: after the panel
// rewrites its canvas orders it calls OnSortingOrderUpdate, which puts the renderer (and, with allChild, every
// renderer below this object) at the target canvas's order plus the offset.
#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Canvas.h"

#include <vector>

namespace Lumo
{

class SortingOrderObserver : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(SortingOrderObserver, m_TargetCanvas, m_OrderOffset, m_Renderer, allChild)

public:
    Engine::Ref<Engine::Canvas> m_TargetCanvas;
    int m_OrderOffset = 0;
    Engine::Ref<Engine::ParticleSystemRenderer> m_Renderer;
    bool allChild = false;

    void Awake() override;
    virtual void OnSortingOrderUpdate();

private:
    void CacheRenderers();

    std::vector<Engine::Ref<Engine::ParticleSystemRenderer>> m_Renderers;
};

} // namespace Lumo
