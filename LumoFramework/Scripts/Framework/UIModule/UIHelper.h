#pragma once
// Small helpers over UI objects: re-parenting, grey and normal tints of a subtree, and whether a touch is over UI.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/PointerEventData.h"

#include <vector>

namespace Lumo
{

class UIHelper
{
public:
    // Re-parents a UI object keeping its anchored position, size, local scale and rotation.
    static void AttachUI(Engine::GameObject* object, Engine::Transform* parent);
    // The colour of every graphic in the subtree: (0.5, 0.5, 0.5, 1) or (1, 1, 1, 1).
    static void SetUINodeGrey(Engine::GameObject* object);
    static void SetUINodeNormal(Engine::GameObject* object);
    static bool IsPointOverGameObject() { return IsPointOverGameObjectMobile(); }
    // A UI raycast at each current touch; true when any hits.
    static bool IsPointOverGameObjectMobile();

private:
    static inline std::vector<Engine::RaycastResult> m_TestCache;
};

} // namespace Lumo
