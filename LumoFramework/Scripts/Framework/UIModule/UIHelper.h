#pragma once
// Small helpers over UI objects.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"

namespace Lumo
{

class UIHelper
{
public:
    // Re-parents a UI object keeping its anchored position, size, local scale and rotation.
    static void AttachUI(Engine::GameObject* object, Engine::Transform* parent);
};

} // namespace Lumo
