#pragma once
// Clips the particle systems below a UI rectangle to it. Once per frame the rectangle is measured in the local
// space of the UI root's canvas (through the UI camera, both from the UI manager's root) and handed to every active
// particle renderer below, the object's own included, as the material floats "_MinX", "_MinY", "_MaxX", "_MaxY" in
// world units of 100 canvas units each; the particle renderer discards what lies outside.
// When the rectangle's position cannot be taken onto the root canvas's plane (edge-on to the view), or there is no
// UI manager with a root yet (the mask never creates one), the bounds keep their previous values for that frame.
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

class EffectMask : public Engine::MonoBehaviour
{
    ENGINE_COMPONENT(EffectMask, minX, maxX, minY, maxY)

public:
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;

    // Recomputes the bounds and sets them on the renderers; Update calls it.
    void Refresh();

protected:
    void Update() override;
};

} // namespace Lumo
