#pragma once
// Edge points of a UI rectangle in world space.
#include "Engine/Core/RectTransform.h"
#include "Engine/Math/Vector2.h"

namespace Lumo
{

class UGUIHelper
{
public:
    static Engine::Vector2 GetLeftEdge(const Engine::RectTransform* rectTransform);
    static Engine::Vector2 GetRightEdge(const Engine::RectTransform* rectTransform);
};

} // namespace Lumo
