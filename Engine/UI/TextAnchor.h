#pragma once
// The nine anchors of text alignment and of a layout group's child alignment, in the usual order (row by row from
// the top-left), so anchor % 3 is the column and anchor / 3 the row.
#include "Engine/Reflection/Reflect.h"

namespace Engine
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

} // namespace Engine
