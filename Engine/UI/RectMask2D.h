#pragma once
// Clips everything below this object to its rect; see Mask.h for what clipping means.
#include "Engine/Core/Behaviour.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

class RectMask2D final : public Behaviour
{
    ENGINE_COMPONENT(RectMask2D)
};

} // namespace Engine
