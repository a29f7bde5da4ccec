#pragma once
// Lets pointers hit the graphics of the canvas on the same object: a graphic takes part in hit tests only when its
// nearest enabled canvas carries an enabled raycaster. Hit testing itself runs over all canvases at once (see
// EventSystem::RaycastAll), so results from different canvases are ordered by the same draw order.
#include "Engine/Core/Behaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class Camera;
class Canvas;

class GraphicRaycaster final : public Behaviour
{
    ENGINE_COMPONENT(GraphicRaycaster)

public:
    Canvas* canvas() const;
    // The camera through which the canvas is seen, nullptr for screen-space overlay.
    Camera* eventCamera() const;
};

} // namespace Engine
