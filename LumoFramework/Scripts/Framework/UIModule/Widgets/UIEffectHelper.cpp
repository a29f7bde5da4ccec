/*
 * Moves an effect under a UI parent and gives the particle renderers found below it one common
 * sorting order.
 */
#include "LumoFramework/Scripts/Framework/UIModule/Widgets/UIEffectHelper.h"

#include "Engine/Animation/ParticleSystemRenderer.h"
#include "Engine/UI/Canvas.h"

namespace Lumo
{

void UIEffectHelper::AddUIEffect(Engine::Transform* parent, Engine::Transform* effectRoot, int offsetOrder)
{
    if (!effectRoot)
        return;
    effectRoot->SetParent(parent, false);
    // Read after the null check and only once: a canvas order of 10 with offset 1 gives 11, and a
    // later change of the canvas's order needs another call.
    const int order = GetLayerOffset(parent, offsetOrder);
    for (Engine::ParticleSystemRenderer* renderer :
         effectRoot->gameObject()->GetComponentsInChildren<Engine::ParticleSystemRenderer>(true))
        renderer->sortingOrder = order;
}

int UIEffectHelper::GetLayerOffset(Engine::Transform* parent, int offsetOrder)
{
    const Engine::Canvas* canvas = parent ? parent->GetComponentInParent<Engine::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder() + offsetOrder : offsetOrder;
}

} // namespace Lumo
