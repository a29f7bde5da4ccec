#pragma once
// The nine anchors of text alignment and of a layout group's child alignment, in the usual order (row by row from
// the top-left), so anchor % 3 is the column and anchor / 3 the row. One enum with the text layout's, so alignment
// passes straight through; its value names are registered here for templates.
#include "Engine/Reflection/Reflect.h"
#include "Engine/Render/TextLayout.h"

namespace Engine
{
namespace Render
{
ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)
} // namespace Render

using TextAnchor = Render::TextAnchor;

} // namespace Engine
