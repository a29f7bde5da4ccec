#pragma once
// A full-screen screen-space canvas drawn above every other canvas (the last sorting layer, the highest order) that
// blocks pointer input below it with a dimming shade, and holds a centred card for its content. Service stand-ins
// (an ad, a consent form) show themselves in one; the helpers add the plain texts and buttons they are made of.
// Positions and sizes are in the 1080x1920 reference units of the canvas's scaler, from the parent's centre.
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"

#include <string>

namespace Engine
{

class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;

class OverlayCanvas
{
public:
    static constexpr int kSortingOrder = 32767;

    struct Parts
    {
        GameObject* root = nullptr;
        RectTransform* card = nullptr;
    };

    // A new overlay root (kept across scene loads) named `name`; the caller destroys the root to close it.
    static Parts Create(const std::string& name, Vector2 cardSize = {920, 1360});

    static Text* AddText(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                         Vector2 position, Vector2 size, Color color = Color::black());
    // A coloured button with a centred label.
    static Button* AddButton(Transform* parent, const std::string& name, const std::string& label, Vector2 position,
                             Vector2 size, Color face);
};

} // namespace Engine
