#pragma once
// Centres an icon and a label as one row.
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Lumo
{

class UICenterHelper
{
public:
    static void CenterImageWithText(Engine::Image* image, Engine::Text* text, float offset);
};

} // namespace Lumo
