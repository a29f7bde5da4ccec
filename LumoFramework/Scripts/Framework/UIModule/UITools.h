#pragma once
// Switches over a whole UI subtree (the object and all its descendants, inactive ones included).
#include "Engine/Core/GameObject.h"

namespace Lumo
{

class UITools
{
public:
    static void SetCanvasState(Engine::GameObject* root, bool state);
    // The pointer-hit testers, which let canvases receive pointer input.
    static void SetGraphicRaycasterState(Engine::GameObject* root, bool state);
    static void SetGameObjectLayer(Engine::GameObject* root, int layer);
};

} // namespace Lumo
