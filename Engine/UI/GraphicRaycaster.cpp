/*
 * Finds the camera for a hit by going from the result to its raycaster and then to the canvas
 * beside it, or nullptr when either is absent.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine
{

Canvas* GraphicRaycaster::canvas() const
{
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const
{
    Canvas* own = canvas();
    return own ? own->eventCamera() : nullptr;
}

Camera* RaycastResult::eventCamera() const
{
    GraphicRaycaster* raycaster = module.Get();
    return raycaster ? raycaster->eventCamera() : nullptr;
}

} // namespace Engine
