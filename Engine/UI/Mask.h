#pragma once
// Clips everything below this object to its rect (the screen-aligned bounds of the rect, so a rotated mask clips
// to its bounding box). The graphic on the mask's own object is drawn unless showMaskGraphic is false. Pointer hits
// outside the mask's rect miss everything below it, as they miss what is not drawn.
// RectMask2D clips the same way and has no graphic of its own.
#include "Engine/Core/Behaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class Mask final : public Behaviour
{
    ENGINE_COMPONENT(Mask, m_ShowMaskGraphic)

public:
    bool showMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }

private:
    bool m_ShowMaskGraphic = true;
};

} // namespace Engine
