#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Render/RichText.h"

#include <string_view>

namespace Lumo
{

class ColorHelper
{
public:
    // "#RRGGBB", "#RRGGBBAA" or a colour name, read as rich-text colours are; transparent black otherwise.
    static Engine::Color GetColor(std::string_view hexColorStr)
    {
        return Engine::Render::RichText::ParseColor(hexColorStr).value_or(Engine::Color(0, 0, 0, 0));
    }
};

} // namespace Lumo
