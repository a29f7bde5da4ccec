#pragma once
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

} // namespace Lumo
