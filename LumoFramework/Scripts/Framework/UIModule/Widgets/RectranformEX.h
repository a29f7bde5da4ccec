#pragma once
// Pins a rectangle to its parent by a few standard anchor layouts.
#include "Engine/Core/RectTransform.h"
#include "Engine/Math/Vector2.h"

namespace Lumo
{

enum class AnchorType
{
    TopRight = 0,
    TopLeft = 1,
    Stretch = 2,
    StretchTop = 3,
};

class RectranformEX
{
public:
    static constexpr Engine::Vector2 pivotTopRight{1, 1};
    static constexpr Engine::Vector2 pivotTop{0.5f, 1};
    static constexpr Engine::Vector2 pivotCenter{0.5f, 0.5f};
    static constexpr Engine::Vector2 AnchorPos{0, 0};

    // Any other value logs "未知的锚点类型" and changes nothing.
    static void SetAnchor(Engine::RectTransform* rect, AnchorType anchor);
};

} // namespace Lumo
