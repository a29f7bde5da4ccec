/*
 * Defines the list views' scroll axis and their placement across it, and registers both enums for
 * reflection.
 */
#pragma once
#include "Engine/Reflection/Reflect.h"

namespace Lumo
{

enum class Layout
{
    Vertical = 0,
    Horizontal = 1,
};

enum class Alignment
{
    Left = 0,
    Mid = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
};

ENGINE_ENUM(Layout, Vertical, Horizontal)
ENGINE_ENUM(Alignment, Left, Mid, Right, Top, Bottom)

} // namespace Lumo
