#pragma once
// Puts an effect's renderers just above the canvas its parent draws in.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Lumo
{

class UIEffectHelper
{
public:
    static void AddUIEffect(Engine::Transform* parent, Engine::Transform* effectRoot, int offsetOrder = 1);
    // The nearest canvas's sorting order above `parent`, plus `offsetOrder` (just the offset without a canvas).
    static int GetLayerOffset(Engine::Transform* parent, int offsetOrder = -1);
};

} // namespace Lumo
