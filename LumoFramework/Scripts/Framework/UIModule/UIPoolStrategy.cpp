/*
 * Passes each pool callback on to UITools::SetGameObjectLayer, which moves the object with its
 * whole subtree and ignores null; the class adds no fields, so no callback depends on an earlier
 * one.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UIPoolStrategy.h"

#include "LumoFramework/Scripts/Framework/App/LayerDefine.h"
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"

namespace Lumo
{

void UIPoolStrategy::ProcessContainer(Engine::GameObject* container)
{
    UITools::SetGameObjectLayer(container, LayerDefine::LAYER_HIDE_UI);
}

void UIPoolStrategy::OnAllocate(Engine::GameObject* result)
{
    UITools::SetGameObjectLayer(result, LayerDefine::LAYER_UI);
}

void UIPoolStrategy::OnRecycle(Engine::GameObject* result)
{
    UITools::SetGameObjectLayer(result, LayerDefine::LAYER_HIDE_UI);
}

} // namespace Lumo
