/*
 * Applies one setting to a UI object and its descendants: the canvas and raycaster switches
 * collect components, while the layer change walks the transforms itself, since each object has a
 * layer. A null root is ignored.
 */
#include "LumoFramework/Scripts/Framework/UIModule/UITools.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"

namespace Lumo
{

namespace
{

void SetLayerDown(Engine::Transform* transform, int layer)
{
    transform->gameObject()->SetLayer(layer);
    for (Engine::Transform* child : transform->children())
        SetLayerDown(child, layer);
}

} // namespace

void UITools::SetCanvasState(Engine::GameObject* root, bool state)
{
    if (!root)
        return;
    // The argument true takes in inactive objects too, so a hidden part already has the right
    // state when it is shown later.
    for (Engine::Canvas* canvas : root->GetComponentsInChildren<Engine::Canvas>(true))
        canvas->SetEnabled(state);
}

void UITools::SetGraphicRaycasterState(Engine::GameObject* root, bool state)
{
    if (!root)
        return;
    for (Engine::GraphicRaycaster* raycaster : root->GetComponentsInChildren<Engine::GraphicRaycaster>(true))
        raycaster->SetEnabled(state);
}

void UITools::SetGameObjectLayer(Engine::GameObject* root, int layer)
{
    if (root)
        SetLayerDown(root->transform(), layer);
}

} // namespace Lumo
